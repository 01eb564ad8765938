// The engine compiles and matches a regular expression by walking its groups on the machine's own stack,
// and keeps what it needs for the groups that repeat in a buffer of fixed size, without looking whether they
// fit: a pattern with tens of thousands of groups one in another, or a hundred or so repeated groups, takes
// the whole process down. A pattern is measured here before the engine sees it, wherever a program can give
// one: the RegExp constructor and its kin, the string methods that make a pattern of a text, and a pattern
// written in the program's text, which the engine compiles before any of the program runs.
#pragma once

#include <QString>
#include <QStringView>

namespace semox {

// Groups that may lie one in another, and groups that repeat (followed by a quantifier, or within such a
// group), in one pattern. The engine brought the process down at about 37,000 of the first, and at 116
// repeated groups such as ((a)|b)* in a row, whose room it takes from a fixed buffer on the stack: far
// beyond what a pattern written by hand holds.
inline constexpr int mostNestedGroups = 1000;
inline constexpr int mostRepeatedGroups = 32;

// Empty when the engine may take the pattern (the source between the slashes of a literal, or the text
// given to RegExp), else why not, in the program's words. Linear in the pattern's length.
QString checkPattern(QStringView pattern);

} // namespace semox
