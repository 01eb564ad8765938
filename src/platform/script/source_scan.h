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
    // The text to compile: each call `eval(x)` that the text writes stays a direct eval of the checked x
    // (see sourceGuardSource), and each other mention of `eval` becomes the checked eval.
    QString source;
};

// Elements that one function's frame may hold at once: half of the room that the engine keeps beyond its
// stack limit, so that a frame of this size is refused by the engine's own check rather than overrunning.
constexpr int mostListed = 1 << 14;
// Brackets open at once: the engine refuses deeper nesting itself, with a message in English.
constexpr int mostNested = 1000;

// The names by which a scanned text reaches the checked eval; a program may not use them.
extern const QString checkedTextName;
extern const QString checkedEvalName;
extern const QString armName;

// The text of a program, as scanned and, given the engine's key, rewritten for it; without a key, or when it
// may hold a with statement, the text is only checked.
ScannedSource scanSource(const QString& source, const QString& key = {});

// Whether a text may hold a with statement, whose object would stand in front of the global names: told by
// the word alone, wherever it stands (the engine takes no escapes in a keyword), so that no reading of the
// text that differs from the engine's can hide one.
bool mayHoldWith(const QString& text);

// A function of (global, checkText, checkFunction, key): checkText(text) gives the text to evaluate,
// checkFunction(parameters, body) the body to compile; both throw what is refused. It puts checked versions
// in place of eval and of the constructors of functions, generators and async functions, and gives back the
// state that the host clears at the start and end of each run ({armed}).
//
// The global eval is the checked one, but for the one look-up that a call written `eval(…)` makes, so that
// such a call stays a direct eval and sees the names of the function that makes it. The engine evaluates
// that call's arguments first and then looks eval up, and the scan writes the call as
// `eval((semox$arm(key), semox$checkedText)(x))`: arming with the key, which only the host and the texts
// that it rewrites know, makes the next look-up of semox$checkedText give the function that checks x and
// arms again as its very last step, and the next look-up of eval give the engine's own eval. No code of the
// program runs between an arming and the look-up that it is meant for. A look-up that the program makes
// itself, unarmed, gives the checked eval and a semox$checkedText that leaves the text as it is, so that
// neither the engine's eval nor the key reaches it. Where a with statement's object may stand in front of
// the global names (mayHoldWith) the scan writes nothing: such a text's eval is the checked one throughout.
extern const QString sourceGuardSource;

} // namespace semox
