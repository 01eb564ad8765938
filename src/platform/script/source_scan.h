// The engine lays out every element of a list in program text (an array or object literal, the arguments of
// a call, the members of a class, the parameters and the declared names of a function) on its own stack when
// it runs the code, without looking whether there is room: a list of some 557,000 elements takes the whole
// process down, and so do a template of some 35,000 substitutions and a pattern that its matcher cannot hold.
// So every text that the engine is to compile is first read by the engine's own parser, into the tree that
// the engine compiles, and a text that holds what the engine cannot take is refused, with its line, before
// the engine sees it.
#pragma once

#include <QString>

namespace semox {

struct ScannedSource {
    int refusedLine = 0; // 0 when the text may be compiled
    QString cause;
    // The text to compile: each call `eval(x)` that the text makes stays a direct eval of the checked x
    // (see sourceGuardSource), and each other mention of the name `eval` becomes the checked eval.
    QString source;
};

// A text for a function's constructor, read as the engine reads it: its parameters and body joined into one
// function, parameters and body rewritten apart, as the constructor is handed them.
struct ScannedFunction {
    int refusedLine = 0;
    QString cause;
    QString parameters;
    QString body;
};

// Elements that one function's frame may hold at once: half of the room that the engine keeps beyond its
// stack limit, so that a frame of this size is refused by the engine's own check rather than overrunning.
constexpr int mostListed = 1 << 14;
// Brackets open at once: the engine refuses deeper nesting itself, with a message in English.
constexpr int mostNested = 1000;
// Substitutions in one template: the engine compiles each within the one before, on the machine's stack,
// and takes the process down at some 35,000; a tagged one takes 0.8 s to compile at 16,000, growing with the
// square of their number.
constexpr int mostSubstituted = 4096;

// The names by which a scanned text reaches the checked eval; a program may not use them.
extern const QString checkedEvalName;
extern const QString armName;

// The text of a program or of an eval, as read and, given the engine's key, rewritten for it; without a key,
// or when it holds a with statement, the text is only checked.
ScannedSource scanSource(const QString& source, const QString& key = {});

// The parameters and body given to the constructor of functions (`function`) or of generators
// (`function*`), read as the one function that the constructor makes of them.
ScannedFunction scanFunction(const QString& parameters, const QString& body, const QString& kind,
                             const QString& key = {});

// A function of (global, checkText, checkFunction, key): checkText(text, key) gives the text to evaluate,
// checkFunction(parameters, body, kind) the parameters and body to compile; both throw what is refused. It
// puts checked versions in place of eval and of the constructors of functions and generators, and gives back
// the state that the host clears at the start and end of each run ({armed}).
//
// The global eval is the checked one, but for the one look-up that a call written `eval(…)` makes, so that
// such a call stays a direct eval and sees the names of the function that makes it. The engine evaluates
// that call's arguments first and then looks eval up, and the scan writes the call as
// `eval(semox$arm(key, x))`: given the key, which only the host and the texts that it rewrites know,
// semox$arm checks x and, as its very last step, arms, which makes the next look-up of eval give the
// engine's own eval. No code of the program runs between an arming and the look-up that it is meant for. A
// look-up that the program makes itself, unarmed, gives the checked eval, and semox$arm without the key does
// nothing, so that neither the engine's eval nor the key reaches a program. Where a with statement's object
// may stand in front of the global names the scan writes nothing: such a text's eval is the checked one
// throughout.
extern const QString sourceGuardSource;

} // namespace semox
