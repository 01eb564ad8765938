// The engine lays out every element of a list in program text (an array or object literal, the arguments of
// a call, the parameters and the declared names of a function) on its own stack when it runs the code,
// without looking whether there is room: a list of some 557,000 elements takes the whole process down. So
// every text that the engine is to compile is read once beforehand, and a text with a list too long for the
// room that the engine keeps in reserve is refused, with its line, before the engine sees it.
#pragma once

#include <QString>

namespace semox {

struct ScannedSource {
    int refusedLine = 0; // 0 when the text may be compiled
    QString cause;
    // The text to compile: each call `eval(x)` that the text writes becomes `eval(checked(x))`, which is
    // still a direct eval, and each other mention of `eval` becomes `checkedEval`; both names are given.
    QString source;
};

// Elements that one function's frame may hold at once: half of the room that the engine keeps beyond its
// stack limit, so that a frame of this size is refused by the engine's own check rather than overrunning.
constexpr int mostListed = 1 << 14;
// Brackets open at once: the engine refuses deeper nesting itself, with a message in English.
constexpr int mostNested = 1000;

// The names by which a scanned text reaches the checked eval.
extern const QString checkedTextName;
extern const QString checkedEvalName;

// The text of a program, as scanned and rewritten for the engine; throws the failure that names the line.
ScannedSource scanSource(const QString& source, const QString& checked = {}, const QString& checkedEval = {});

// A function of (global, checkText, checkFunction): checkText(text) gives the text to evaluate,
// checkFunction(parameters, body) the body to compile; both throw what is refused. It puts checked versions
// in place of eval and of the constructors of functions, generators and async functions.
extern const QString sourceGuardSource;

} // namespace semox
