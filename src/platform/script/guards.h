// The built-ins of the engine that allocate, in one step that nothing can interrupt, as much as the script
// asks (new Array(2 ** 30), "x".repeat(1 << 30), a join or concat of a huge array) ask first whether the
// run may grow by that much. The script sees them under their own names, also through a value's
// constructor and prototypes; the engine's own are kept where no script reaches them.
#pragma once

#include <QString>

namespace semox {

// A function of (global, need, room, jsonFitsBare, jsonUnseen, writtenLength, wrapperKind): need(bytes) stops
// the run when
// it may not grow by so much more, room() tells how much more it may, jsonFitsBare(value, space) tells what
// jsonFitsBare() in json_bound.h does for the room that is left, jsonUnseen(value, hole) is what jsonUnseen()
// finds there, counted with hole for each hole, and writtenLength(text) and wrapperKind(value) are the
// functions that jsonTextMeasurer() and wrapperTeller() make. It gives the tools with which other guards are
// made.
extern const QString guardSource;

} // namespace semox
