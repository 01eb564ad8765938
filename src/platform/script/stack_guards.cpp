/*
 * Replaces built-ins with script versions that measure, or let the engine measure, what a call
 * will put on its stack, and sizes JSON text without parsing it. The guard function copies the
 * built-ins it relies on into constants when it runs, so it has to run before a program can change
 * them. Its JSON guard first tries a cheap bound from the text's length and calls the exact
 * measure only when that does not fit, or to explain a syntax error. Bound arguments add up across
 * repeated binds: 4000 bound onto a function that already carries 5000 makes 9000, above the 8192
 * allowed, and throws.
 */
#include "platform/script/stack_guards.h"

#include <algorithm>
#include <vector>

namespace semox {

// A call into script checks, before it starts, that the engine's stack has room; a built-in does not. So
// the iterators' next, by which a spread (f(...a), new C(...a), super(...a)) fills that stack element by
// element, becomes script: the spread that would outgrow the stack then ends in a RangeError as deep
// recursion does. The engine's own apply measures the room left, which tells the other guards beforehand
// whether what they are given fits.
const QString stackGuardSource = R"js((global, measureJson, levels) => {
    'use strict';
    const {apply, defineProperty, getOwnPropertyDescriptor, getPrototypeOf} = Reflect;
    const create = Object.create;
    const NativeRangeError = RangeError;
    // What the language's ToString makes of a value: a template in this engine asks an object's valueOf first.
    const toText = String;
    const asText = value =>
        (typeof value === 'object' && value !== null) || typeof value === 'function' ? toText(value) : `${value}`;
    const NativeWeakMap = WeakMap;
    const weakGet = WeakMap.prototype.get;
    const weakSet = WeakMap.prototype.set;
    const most = Math.max;

    // Values that a guard leaves to the engine unmeasured: half of what the stack holds beyond its limit.
    const unmeasured = 1 << 14;
    const roomFor = count => {
        const like = create(null);
        like.length = count;
        try {
            apply(Boolean, undefined, like);
            return true;
        } catch (e) {
            return false;
        }
    };

    const replaceMethod = (holder, name, guard) => {
        const original = holder[name];
        const guarded = {[name](...given) { return guard(original, this, given); }}[name];
        defineProperty(guarded, 'length', {value: original.length, configurable: true});
        defineProperty(holder, name, {value: guarded, writable: true, configurable: true});
        return original;
    };

    const iterators = [
        getPrototypeOf([][Symbol.iterator]()),
        getPrototypeOf(''[Symbol.iterator]()),
        getPrototypeOf(new Map()[Symbol.iterator]()),
        getPrototypeOf(new Set()[Symbol.iterator]()),
        getPrototypeOf(function* () {}).prototype,
        typeof ''.matchAll === 'function' ? getPrototypeOf(''.matchAll(/./g)) : null,
    ];
    for (const prototype of iterators)
        if (prototype && typeof prototype.next === 'function') {
            // A generator's next hands its argument to the yield that it resumes.
            const next = prototype.next;
            const guarded = {next(value) { return apply(next, this, [value]); }}.next;
            defineProperty(guarded, 'length', {value: next.length, configurable: true});
            defineProperty(prototype, 'next', {value: guarded, writable: true, configurable: true});
        }

    // The parser keeps each element of an array on the stack until the array is whole. A text that nests too
    // deep it refuses as a syntax error that says nothing of why, which is said here.
    const json = JSON;
    const parse = json.parse;
    const NativeSyntaxError = SyntaxError;
    defineProperty(json, 'parse', {writable: true, configurable: true, value: {parse(given, reviver) {
        if (typeof given === 'symbol')
            return apply(parse, json, [given, reviver]);
        const text = asText(given);
        if (text.length > unmeasured && !roomFor(text.length / 2 + unmeasured) &&
            !roomFor(measureJson(text)[0] + unmeasured))
            throw new NativeRangeError('要解析的資料中陣列過大,無法一次解析,請分成幾段');
        try {
            return apply(parse, json, [text, reviver]);
        } catch (thrown) {
            if (thrown instanceof NativeSyntaxError && measureJson(text)[1] > levels)
                throw new NativeSyntaxError(`要解析的資料中陣列或物件一層套一層超過 ${levels} 層,無法解析`);
            throw thrown;
        }
    }}.parse});
    defineProperty(json.parse, 'length', {value: 2, configurable: true});

    // A bound function lays its bound arguments out on the stack at every call, unmeasured.
    const boundCounts = new NativeWeakMap();
    const mostBound = unmeasured / 2;
    replaceMethod(Function.prototype, 'bind', (original, self, given) => {
        const count = (apply(weakGet, boundCounts, [self]) || 0) + most(given.length - 1, 0);
        if (count > mostBound)
            throw new NativeRangeError('繫結的引數過多');
        const bound = apply(original, self, given);
        if (count > 0)
            apply(weakSet, boundCounts, [bound, count]);
        return bound;
    });

}
)js";

// Walks the text once, keeping a running total for the brackets open at that point, and returns
// the peak of that total and the greatest depth. For `[1,[2,3]]` the total goes 9, 10, 19, 20,
// then 10 and 0 as the arrays close, so held is 20 and levels 2. Nothing here checks that the text
// is valid JSON. The walk stops once depth passes jsonLevels by one, which is enough to show that
// the limit is exceeded and bounds the vector; held then covers only the part read.
JsonHeld jsonHeld(const QString& text)
{
    // What an open array or object takes, and how many elements each open array holds so far (-1 for an
    // object, whose members the parser does not keep).
    constexpr qint64 open = 8;
    // Between marks, held equals the sum over this stack of open plus the element count, with
    // objects counting no elements.
    std::vector<qint64> counts;
    qint64 held = 0;
    JsonHeld most;
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    for (; at < end && int(counts.size()) <= jsonLevels; ++at) {
        const char16_t mark = at->unicode();
        if (mark == '"') {
            // Brackets and commas inside a string are text, not structure. The character after a
            // backslash is skipped, so `\"` does not end the string.
            for (++at; at < end && at->unicode() != '"'; ++at)
                if (at->unicode() == '\\')
                    ++at;
            // An unclosed string ends the walk with the peaks found so far. The test is >= because
            // a text that ends in a backslash leaves at beyond end.
            if (at >= end)
                break;
        } else if (mark == '[' || mark == '{') {
            // An array starts at one element because n elements have only n - 1 commas; an empty
            // array is therefore counted one too high, which errs towards refusing.
            counts.push_back(mark == '[' ? 1 : -1);
            held += open + std::max<qint64>(counts.back(), 0);
            most.levels = std::max(most.levels, int(counts.size()));
        } else if (mark == ',') {
            // A comma between an object's members adds nothing, and one outside all brackets has
            // no array to count for.
            if (!counts.empty() && counts.back() > 0) {
                ++counts.back();
                ++held;
            }
        } else if ((mark == ']' || mark == '}') && !counts.empty()) {
            // Gives back exactly what the bracket and its commas added, so it must read the count
            // before the pop. Either closing mark closes whatever is innermost, and a stray one
            // with nothing open is ignored.
            held -= open + std::max<qint64>(counts.back(), 0);
            counts.pop_back();
        }
        // The peak matters rather than the final total, which is back at 0 once all brackets are
        // closed.
        most.held = std::max(most.held, held);
    }
    return most;
}

} // namespace semox
