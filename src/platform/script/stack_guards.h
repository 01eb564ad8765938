// The engine keeps the arguments of a call, the elements of an array being parsed and the arguments bound
// to a function on a stack of its own, without looking how much room is left there: past its end the
// process dies. These guards keep each of those roads within the room, or refuse it as a RangeError that
// the program can catch.
#pragma once

#include <QString>

namespace semox {

// A function of (global).
extern const QString stackGuardSource;

} // namespace semox
