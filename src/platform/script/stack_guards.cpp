#include "platform/script/stack_guards.h"

namespace semox {

// A call into script checks, before it starts, that the engine's stack has room; a built-in does not. So
// the iterators' next, by which a spread (f(...a), new C(...a), super(...a)) fills that stack element by
// element, becomes script: the spread that would outgrow the stack then ends in a RangeError as deep
// recursion does. The engine's own apply measures the room left, which tells the other guards beforehand
// whether what they are given fits.
const QString stackGuardSource = R"js((global) => {
    'use strict';
    const {apply, defineProperty, getOwnPropertyDescriptor, getPrototypeOf} = Reflect;
    const create = Object.create;
    const NativeRangeError = RangeError;
    const NativeWeakMap = WeakMap;
    const weakGet = WeakMap.prototype.get;
    const weakSet = WeakMap.prototype.set;
    const exec = RegExp.prototype.exec;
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

    // The parser keeps each element of an array on the stack until the array is whole.
    const json = JSON;
    const parse = json.parse;
    const structure = /[[\]{},"]/g;
    const stringEnd = /(?:[^"\\]|\\[\s\S])*"/y;
    const heldWhileParsing = text => {
        const counts = [];
        let held = 0;
        let most = 0;
        structure.lastIndex = 0;
        for (let found; (found = apply(exec, structure, [text])) !== null;) {
            const mark = found[0];
            if (mark === '"') {
                stringEnd.lastIndex = structure.lastIndex;
                if (apply(exec, stringEnd, [text]) === null)
                    break;
                structure.lastIndex = stringEnd.lastIndex;
            } else if (mark === '[' || mark === '{') {
                counts[counts.length] = mark === '[' ? 1 : 0;
                held += 8 + counts[counts.length - 1];
            } else if (mark === ',') {
                if (counts.length && counts[counts.length - 1] > 0) {
                    ++counts[counts.length - 1];
                    ++held;
                }
            } else if (counts.length) {
                held -= 8 + counts[counts.length - 1];
                counts.length = counts.length - 1;
            }
            if (held > most)
                most = held;
        }
        return most;
    };
    defineProperty(json, 'parse', {writable: true, configurable: true, value: {parse(given, reviver) {
        if (typeof given === 'symbol')
            return apply(parse, json, [given, reviver]);
        const text = `${given}`;
        if (text.length > unmeasured && !roomFor(text.length / 2 + unmeasured) &&
            !roomFor(heldWhileParsing(text) + unmeasured))
            throw new NativeRangeError('要解析的資料中陣列過大,無法一次解析,請分成幾段');
        return apply(parse, json, [text, reviver]);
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

} // namespace semox
