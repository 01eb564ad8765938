// The engine keeps the arguments of a call, the elements of an array being parsed and the arguments bound
// to a function on a stack of its own, without looking how much room is left there: past its end the
// process dies. These guards keep each of those roads within the room, or refuse it as a RangeError that
// the program can catch.
#pragma once

#include <QString>

namespace semox {

// A function of (global, measureJson), where measureJson(text) gives what jsonHeld() tells, as [held,
// nested].
extern const QString stackGuardSource;

// What the engine's parser of JSON keeps on that stack at most while it reads the text: each array or object
// that is open takes a few values, and each element of an open array one more. `nested` is the part of it
// that the open arrays and objects take by themselves, which tells a text that is too deep from one whose
// arrays are too long. Read in one pass, as the parser reads it: marks inside strings count for nothing, and
// an unclosed string ends the reading.
struct JsonHeld {
    qint64 held = 0;
    qint64 nested = 0;
};
JsonHeld jsonHeld(const QString& text);

} // namespace semox
