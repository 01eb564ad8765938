// The engine keeps the arguments of a call, the elements of an array being parsed and the arguments bound
// to a function on a stack of its own, without looking how much room is left there: past its end the
// process dies. These guards keep each of those roads within the room, or refuse it as a RangeError that
// the program can catch.
#pragma once

#include <QString>

namespace semox {

// A function of (global, measureJson), where measureJson(text) gives what jsonHeld() tells, as [held,
// levels].
extern const QString stackGuardSource;

// The engine's parser of JSON refuses a text whose arrays and objects lie one in another deeper than this,
// with no word of why.
constexpr int jsonLevels = 1024;

// What the engine's parser of JSON keeps on that stack at most while it reads the text, up to where it would
// find the text nested too deep: each array or object that is open takes a few values, and each element of
// an open array one more. Read in one pass, as the parser reads it: marks inside strings count for nothing,
// and an unclosed string ends the reading.
struct JsonHeld {
    qint64 held = 0;
    int levels = 0; // the deepest nesting, up to one more than jsonLevels
};
JsonHeld jsonHeld(const QString& text);

} // namespace semox
