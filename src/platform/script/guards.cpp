#include "platform/script/guards.h"

namespace semox {

// Each guard works out beforehand what its call will take, from the same values that the built-in is
// then given, so that a value's own valueOf or toString runs once as it always did. What a script may
// have changed by then (Math, Array.prototype, an iterator) is not used: the guards take their tools now.
// Where the engine's own loop over a huge array would run uninterrupted for seconds, or fail, the guard
// runs the same steps as script, which the watchdog can stop.
const QString guardSource =
    R"js((global, need, room, jsonFitsBare, jsonUnseen, writtenLength, wrapperKind) => {
    'use strict';
    const {apply, construct, defineProperty, getOwnPropertyDescriptor, getPrototypeOf, setPrototypeOf, ownKeys} =
        Reflect;
    const {trunc, min, max} = Math;
    const isArray = Array.isArray;
    // What the language's ToString makes of a value. A template is not that in this engine for an object: it
    // asks the object's valueOf first, as + does, so that a wrapper or an object with a valueOf of its own
    // gave the wrong text.
    const toText = String;
    const asText = value =>
        (typeof value === 'object' && value !== null) || typeof value === 'function' ? toText(value) : `${value}`;
    const create = Object.create;
    const indexOf = String.prototype.indexOf;
    const spreadable = Symbol.isConcatSpreadable;
    const exec = RegExp.prototype.exec;
    const NativeRegExp = RegExp;
    const flagsOf = getOwnPropertyDescriptor(RegExp.prototype, 'flags').get;
    const textSlice = String.prototype.slice;

    const small = 1 << 20;   // bytes that need not be asked for
    const slot = 16;         // bytes that an element of an array can take
    const piece = 112;       // bytes that a short text in an array takes
    const made = 4;          // bytes for each character of a text that the engine puts together as it goes
    const loopFrom = 1 << 16; // elements from which a loop runs as script
    const isPattern = value => {
        try {
            apply(exec, value, ['']);
            return true;
        } catch (e) {
            return false;
        }
    };
    // The engine keeps every match of a regular expression on its stack, which a million of them
    // overflow; past this many the matching is done here.
    const stackedMatches = 1 << 18;
    const everywhere = pattern => {
        const flags = apply(flagsOf, pattern, []);
        return new NativeRegExp(pattern, apply(indexOf, flags, ['g']) < 0 ? flags + 'g' : flags);
    };
    const ask = bytes => {
        if (bytes > small)
            need(bytes);
    };
    // For what grows step by step: asks again each time it has grown by a quarter.
    const growing = () => {
        let asked = small;
        return bytes => {
            if (bytes > asked) {
                need(bytes);
                asked = bytes * 1.25;
            }
        };
    };

    // What the host stores into an array of its own has no prototype to meet, so that no element of
    // Array.prototype (a getter, a setter) is called in place of the store. An array handed to the program
    // is given the engine's prototype once filled, as the engine's own would have.
    const bareArray = () => {
        const made = [];
        setPrototypeOf(made, null);
        return made;
    };
    const arrays = Array.prototype;
    const arrayJoin = arrays.join;
    const handedOut = array => {
        setPrototypeOf(array, arrays);
        return array;
    };

    const integer = value => {
        const number = +value;
        return number !== number ? 0 : trunc(number);
    };
    const lengthOf = value => min(max(integer(value), 0), 2 ** 53 - 1);
    const relative = (value, length) => {
        const at = integer(value);
        return at < 0 ? max(length + at, 0) : min(at, length);
    };
    const textOf = self => {
        if (self === null || self === undefined)
            throw new TypeError('String.prototype method called on null or undefined');
        return asText(self);
    };
    const objectOf = self => {
        if (self === null || self === undefined)
            throw new TypeError('Array.prototype method called on null or undefined');
        return Object(self);
    };
    const isBuffer = (value, getter) => {
        try {
            apply(getter, value, []);
            return true;
        } catch (e) {
            return false;
        }
    };

    const replaceConstructor = (name, cost) => {
        const original = global[name];
        const guarded = function (...given) {
            setPrototypeOf(given, null);
            ask(cost(given));
            return new.target ? construct(original, given, new.target) : apply(original, this, given);
        };
        for (const key of ownKeys(original))
            if (key !== 'prototype')
                defineProperty(guarded, key, getOwnPropertyDescriptor(original, key));
        defineProperty(guarded, 'prototype', {value: original.prototype, writable: false});
        setPrototypeOf(guarded, getPrototypeOf(original));
        defineProperty(original.prototype, 'constructor', {value: guarded, writable: true, configurable: true});
        defineProperty(global, name, {value: guarded, writable: true, configurable: true});
    };
    // What has no object or text to work on is the engine's own to refuse, in its own words. The arguments
    // have no prototype, so that one not given reads undefined whatever elements Array.prototype holds.
    const replaceMethod = (holder, name, guard) => {
        const original = holder[name];
        const guarded = {[name](...given) {
            setPrototypeOf(given, null);
            return this === null || this === undefined ? apply(original, this, given) : guard(original, this, given);
        }}[name];
        defineProperty(guarded, 'length', {value: original.length, configurable: true});
        defineProperty(holder, name, {value: guarded, writable: true, configurable: true});
    };

    // Constructors: a length, or an array-like whose length it takes.
    // A length that is none is the engine's to refuse.
    const isLength = value => typeof value === 'number' && value >= 0 && value <= 2 ** 32 - 1 && trunc(value) === value;
    replaceConstructor('Array', given => given.length === 1 && isLength(given[0]) ? given[0] * slot : 0);
    for (const name of ['ArrayBuffer', 'SharedArrayBuffer'])
        replaceConstructor(name, given => (given[0] = integer(given[0])));
    const bufferLength = getOwnPropertyDescriptor(ArrayBuffer.prototype, 'byteLength').get;
    const sharedLength = getOwnPropertyDescriptor(SharedArrayBuffer.prototype, 'byteLength').get;
    const typedLength = getOwnPropertyDescriptor(getPrototypeOf(Int8Array.prototype), 'length').get;
    for (const name of ['Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array', 'Uint16Array', 'Int32Array',
                        'Uint32Array', 'Float32Array', 'Float64Array']) {
        const size = global[name].BYTES_PER_ELEMENT;
        replaceConstructor(name, given => {
            const first = given[0];
            if (first === null || (typeof first !== 'object' && typeof first !== 'function'))
                return given.length ? (given[0] = integer(first)) * size : 0;
            if (isBuffer(first, bufferLength) || isBuffer(first, sharedLength))
                return 0;
            return (isBuffer(first, typedLength) ? apply(typedLength, first, []) : lengthOf(first.length)) * size;
        });
    }

    replaceMethod(arrays, 'fill', (original, self, given) => {
        const array = objectOf(self);
        const length = lengthOf(array.length);
        const from = relative(given[1], length);
        const to = given[2] === undefined ? length : relative(given[2], length);
        ask((to - from) * slot);
        if (to - from < loopFrom)
            return apply(original, array, [given[0], from, to]);
        for (let at = from; at < to; ++at)
            array[at] = given[0];
        return array;
    });
    replaceMethod(arrays, 'copyWithin', (original, self, given) => {
        const array = objectOf(self);
        const length = lengthOf(array.length);
        let to = relative(given[0], length);
        let from = relative(given[1], length);
        const end = given[2] === undefined ? length : relative(given[2], length);
        let count = min(end - from, length - to);
        ask(count * slot);
        if (count < loopFrom)
            return apply(original, array, [to, from, end]);
        let step = 1;
        if (from < to && to < from + count) {
            step = -1;
            from += count - 1;
            to += count - 1;
        }
        for (; count > 0; --count, from += step, to += step) {
            if (from in array)
                array[to] = array[from];
            else
                delete array[to];
        }
        return array;
    });
    replaceMethod(arrays, 'concat', (original, self, given) => {
        const array = objectOf(self);
        const elements = value =>
            value !== null && typeof value === 'object' &&
                    (value[spreadable] !== undefined ? value[spreadable] : isArray(value))
                ? lengthOf(value.length)
                : 1;
        let count = elements(array);
        for (let at = 0; at < given.length; ++at)
            count += elements(given[at]);
        ask(count * slot);
        return apply(original, array, given);
    });
    // The texts of a short array are made here, so that what they add up to is known before it is joined.
    replaceMethod(arrays, 'join', (original, self, given) => {
        const array = objectOf(self);
        const length = lengthOf(array.length);
        const separator = given[0] === undefined ? ',' : asText(given[0]);
        let size = max(length - 1, 0) * separator.length;
        ask(size * 2);
        if (length > loopFrom)
            return apply(original, array, [separator]);
        const texts = bareArray();
        for (let at = 0; at < length; ++at) {
            const value = array[at];
            texts[at] = value === null || value === undefined ? '' : asText(value);
            size += texts[at].length;
        }
        ask(size * 2);
        return apply(original, texts, [separator]);
    });
    replaceMethod(arrays, 'toLocaleString', (original, self, given) => {
        const array = objectOf(self);
        ask(lengthOf(array.length) * 2);
        return apply(original, array, given);
    });
    for (const name of ['map', 'filter'])
        replaceMethod(arrays, name, (original, self, given) => {
            const array = objectOf(self);
            ask(lengthOf(array.length) * slot);
            return apply(original, array, given);
        });
    replaceMethod(arrays, 'slice', (original, self, given) => {
        const array = objectOf(self);
        const length = lengthOf(array.length);
        const from = relative(given[0], length);
        const to = given[1] === undefined ? length : relative(given[1], length);
        ask((to - from) * slot);
        return apply(original, array, [from, to]);
    });
    replaceMethod(arrays, 'splice', (original, self, given) => {
        const array = objectOf(self);
        const length = lengthOf(array.length);
        const from = relative(given[0], length);
        const count = given.length < 2 ? length - from : min(max(integer(given[1]), 0), length - from);
        ask((count + max(given.length - 2, 0)) * slot);
        const passed = bareArray();
        passed[0] = from;
        passed[1] = count;
        for (let at = 2; at < given.length; ++at)
            passed[at] = given[at];
        return apply(original, array, given.length ? passed : []);
    });

    const texts = String.prototype;
    replaceMethod(texts, 'repeat', (original, self, given) => {
        const text = textOf(self);
        const count = integer(given[0]);
        if (count >= 0 && count < 1 / 0)
            ask(text.length * count * 2);
        return apply(original, text, [count]);
    });
    for (const name of ['padStart', 'padEnd'])
        replaceMethod(texts, name, (original, self, given) => {
            const text = textOf(self);
            const length = lengthOf(given[0]);
            const filler = given[1] === undefined ? ' ' : asText(given[1]);
            if (filler !== '')
                ask((length - text.length) * 2);
            return apply(original, text, [length, filler]);
        });
    replaceMethod(texts, 'concat', (original, self, given) => {
        const text = textOf(self);
        let length = text.length;
        const parts = bareArray();
        for (let at = 0; at < given.length; ++at)
            length += (parts[at] = asText(given[at])).length;
        ask(length * 2);
        return apply(original, text, parts);
    });
    // Split by a regular expression as the engine does, with lastIndex and the pieces its own.
    const splitByPattern = (text, pattern, most) => {
        const finder = everywhere(pattern);
        const grown = growing();
        const pieces = bareArray();
        let taken = 0;
        let lastLength = 0;
        while (pieces.length < most) {
            const found = apply(exec, finder, [text]);
            if (found === null)
                break;
            const end = found.index + found[0].length;
            if (end > taken && found.index < text.length) {
                pieces[pieces.length] = apply(textSlice, text, [taken, found.index]);
                for (let group = 1; group < found.length && pieces.length < most; ++group)
                    pieces[pieces.length] = found[group];
                lastLength = found[0].length;
                taken = end;
                grown(pieces.length * piece);
            }
            if (finder.lastIndex === found.index)
                finder.lastIndex = found.index + 1;
        }
        if (pieces.length < most && (taken < text.length || lastLength > 0 || apply(exec, finder, ['']) === null))
            pieces[pieces.length] = apply(textSlice, text, [taken]);
        return handedOut(pieces);
    };
    // A text that would split into more pieces than fit is split into just one piece more than that, which
    // tells.
    replaceMethod(texts, 'split', (original, self, given) => {
        const text = textOf(self);
        const most = given[1] === undefined ? 2 ** 32 - 1 : lengthOf(given[1]) % 2 ** 32;
        let pieces = text.length + 1;
        if (given[0] === undefined || given[0] === null)
            pieces = 1;
        else if (isPattern(given[0])) {
            if (min(pieces, most) > stackedMatches)
                return splitByPattern(text, given[0], most);
        } else if (typeof given[0] !== 'object' && typeof given[0] !== 'function') {
            given[0] = `${given[0]}`;
            if (given[0] !== '')
                pieces = trunc(text.length / given[0].length) + 1;
        }
        const cost = min(pieces, most) * piece + text.length * 2;
        if (cost <= small)
            return apply(original, text, given);
        const fitting = max(trunc((room() - text.length * 2) / piece), 0);
        if (min(pieces, most) <= fitting)
            return apply(original, text, given);
        const split = apply(original, text, [given[0], min(most, fitting + 1)]);
        if (split.length > fitting)
            need(cost);
        return split;
    });
    replaceMethod(texts, 'match', (original, self, given) => {
        const text = textOf(self);
        const pattern = given[0];
        if (!isPattern(pattern) || !pattern.global || text.length < stackedMatches)
            return apply(original, text, given);
        const finder = everywhere(pattern);
        const grown = growing();
        const found = bareArray();
        for (let match; (match = apply(exec, finder, [text])) !== null;) {
            found[found.length] = match[0];
            grown(found.length * piece);
            if (match[0] === '')
                finder.lastIndex = finder.lastIndex + 1;
        }
        pattern.lastIndex = 0;
        return found.length ? handedOut(found) : null;
    });
    // What a text replacement takes at each match, counted before the engine makes any of it.
    const shapeOf = (replacement, groups) => {
        const shape = {fixed: 0, matched: 0, before: 0, after: 0, captures: bareArray()};
        for (let at = 0; at < replacement.length; ++at) {
            const next = replacement[at + 1];
            if (replacement[at] !== '$' || next === undefined)
                ++shape.fixed;
            else if (next === '$' || next === '&' || next === '`' || next === "'") {
                ++at;
                if (next === '$')
                    ++shape.fixed;
                else if (next === '&')
                    ++shape.matched;
                else if (next === '`')
                    ++shape.before;
                else
                    ++shape.after;
            } else {
                const two = replacement[at + 2];
                const pair = next >= '0' && next <= '9' && two >= '0' && two <= '9' ? +(next + two) : 0;
                if (pair >= 1 && pair <= groups) {
                    shape.captures[shape.captures.length] = pair;
                    at += 2;
                } else if (next >= '1' && next <= '9' && +next <= groups) {
                    shape.captures[shape.captures.length] = +next;
                    ++at;
                } else
                    ++shape.fixed;
            }
        }
        return shape;
    };
    replaceMethod(texts, 'replace', (original, self, given) => {
        const text = textOf(self);
        const pattern = given[0];
        // A pattern that is no text may match everywhere.
        const matches = pattern !== null && typeof pattern === 'object' ? text.length + 1 : 1;
        const replacement = typeof given[1] === 'function' ? given[1] : asText(given[1]);
        let size = text.length;
        let left = small;
        const grown = () => {
            if (size * made > left && size * made > (left = room()))
                need(size * made);
        };
        if (typeof replacement === 'function')
            return apply(original, text, [pattern, function (...found) {
                const result = asText(apply(replacement, this, found));
                size += result.length;
                grown();
                return result;
            }]);
        const each = apply(indexOf, replacement, ['$']) < 0 ? replacement.length : replacement.length * (text.length + 1);
        if ((size + matches * each) * 2 <= small || (size + matches * each) * 2 <= room())
            return apply(original, text, [pattern, replacement]);
        let shape;
        apply(original, text, [pattern, (...found) => {
            const matched = found[0];
            const at = found[found.length - 2];
            shape = shape || shapeOf(replacement, found.length - 3);
            size += shape.fixed + shape.matched * matched.length + shape.before * at +
                    shape.after * (text.length - at - matched.length) - matched.length;
            for (let group = 0; group < shape.captures.length; ++group) {
                const captured = found[shape.captures[group]];
                size += captured === undefined ? 0 : captured.length;
            }
            grown();
            return '';
        }]);
        return apply(original, text, [pattern, replacement]);
    });

    // Plain data, which the engine writes without calling anything of the program, is measured in C++
    // without calling anything either, and then written by the engine itself. Else a replacer sees every
    // value that is written, after its toJSON, so adding up what they take is exact.
    const json = JSON;
    const stringify = json.stringify;
    const dates = Date.prototype;
    const dateMethods = [dates.toJSON, dates[Symbol.toPrimitive], dates.valueOf, dates.toISOString];
    // With a list of names for replacer, the engine writes every property, as though it had none. So the
    // writing is done here, as the language has it: the names are each element of the list once, a number or
    // the wrapper of a number or text as its text; an object is written by those names in the list's order,
    // each looked up as a get does (along the prototypes, a getter called), an array by all its elements, each
    // value after its toJSON and unwrapped. Texts and numbers are written as the engine writes them, and what
    // is made is asked for as it grows.
    const truthValue = Boolean.prototype.valueOf;
    const numberWrapper = 1;
    const textWrapper = 2;
    const namesOf = replacer => {
        const names = bareArray();
        const seen = create(null);
        const length = lengthOf(replacer.length);
        for (let at = 0; at < length; ++at) {
            let item = replacer[at];
            if (typeof item === 'number' ||
                (typeof item === 'object' && item !== null &&
                 (wrapperKind(item) === numberWrapper || wrapperKind(item) === textWrapper)))
                item = toText(item);
            if (typeof item === 'string' && seen[item] !== true) {
                seen[item] = true;
                names[names.length] = item;
            }
        }
        return names;
    };
    let circular = 'Converting circular structure to JSON';
    try {
        const round = [];
        round[0] = round;
        apply(stringify, json, [round]);
    } catch (e) {
        circular = e.message;
    }
    const writtenByNames = (value, names, space) => {
        if (typeof space === 'object' && space !== null) {
            const kind = wrapperKind(space);
            space = kind === numberWrapper ? +space : kind === textWrapper ? toText(space) : space;
        }
        const gap = typeof space === 'number' ? apply(textSlice, '          ', [0, min(max(integer(space), 0), 10)])
                    : typeof space === 'string' ? apply(textSlice, space, [0, 10]) : '';
        const members = bareArray();
        for (let at = 0; at < names.length; ++at)
            members[at] = apply(stringify, json, [names[at]]) + (gap ? ': ' : ':');
        let size = 0;
        let asked = small;
        const grown = more => {
            size += more;
            if (size * made > asked) {
                need(size * made);
                asked = size * made * 1.25;
            }
        };
        const open = bareArray();
        const written = (key, holder, indent) => {
            let found = holder[key];
            if ((typeof found === 'object' && found !== null) || typeof found === 'function') {
                const toJson = found.toJSON;
                if (typeof toJson === 'function')
                    found = apply(toJson, found, [key]);
            }
            if (typeof found === 'object' && found !== null) {
                const kind = wrapperKind(found);
                if (kind !== 0)
                    found = kind === numberWrapper ? +found : kind === textWrapper ? toText(found)
                            : apply(truthValue, found, []);
            }
            // Texts and numbers as the engine writes them: a text between quotes, escaped where it must be.
            let text;
            if (typeof found === 'string')
                text = writtenLength(found) === found.length + 2 ? '"' + found + '"' : apply(stringify, json, [found]);
            else if (typeof found === 'number')
                text = found === found && found !== Infinity && found !== -Infinity ? `${found}` : 'null';
            else if (found === null || typeof found === 'boolean')
                text = found === null ? 'null' : found ? 'true' : 'false';
            if (text !== undefined) {
                // In line rather than by grown: it is done for every value.
                size += text.length + indent.length + 4;
                if (size * made > asked) {
                    need(size * made);
                    asked = size * made * 1.25;
                }
                return text;
            }
            if (typeof found !== 'object')
                return undefined;
            for (let at = 0; at < open.length; ++at)
                if (open[at] === found)
                    throw new TypeError(circular);
            open[open.length] = found;
            const inner = indent + gap;
            const parts = bareArray();
            const list = isArray(found);
            const count = list ? lengthOf(found.length) : names.length;
            for (let at = 0; at < count; ++at) {
                let part = written(list ? `${at}` : names[at], found, inner);
                if (list && part === undefined) {
                    part = 'null';
                    grown(inner.length + 8);
                }
                if (part !== undefined) {
                    parts[parts.length] = list ? part : members[at] + part;
                    size += list ? 0 : members[at].length;
                }
            }
            open.length = open.length - 1;
            const start = list ? '[' : '{';
            const end = list ? ']' : '}';
            if (parts.length === 0)
                return start + end;
            if (gap === '')
                return start + apply(arrayJoin, parts, [',']) + end;
            return start + '\n' + inner + apply(arrayJoin, parts, [',\n' + inner]) + '\n' + indent + end;
        };
        return written('', {'': value}, '');
    };
    defineProperty(json, 'stringify', {writable: true, configurable: true, value: {stringify(value, replacer, space) {
        if (isArray(replacer))
            return writtenByNames(value, namesOf(replacer), space);
        if (typeof replacer !== 'function' && jsonFitsBare(value, space, dateMethods))
            return apply(stringify, json, [value, replacer, space]);
        const indent = typeof space === 'number' ? min(max(integer(space), 0), 10)
                       : typeof space === 'string' ? min(space.length, 10) : 0;
        // The engine calls a replacer for every value that it writes, with the key as a text, but for an
        // array's holes, and unwraps what it is handed: the count is done in line, and the memory asked for
        // each time it has grown by a quarter.
        const each = 4 + indent * 8;
        const hole = each + 8;
        let size = 0;
        let asked = small;
        const given = typeof replacer === 'function' ? replacer : undefined;
        const counting = function (key, found) {
            const result = given ? apply(given, this, [key, found]) : found;
            size += writtenLength(key) * 2 + each +
                    (typeof result === 'string' ? writtenLength(result) * 2
                     : typeof result !== 'object' ? 24
                     : result === null ? 2 : 2 + jsonUnseen(result, hole));
            if (size * made > asked) {
                need(size * made);
                asked = size * made * 1.25;
            }
            return result;
        };
        return apply(stringify, json, [value, counting, space]);
    }}.stringify});
    defineProperty(json.stringify, 'length', {value: 3, configurable: true});

    return {ask, growing, integer, lengthOf, relative, textOf, asText, objectOf, replaceMethod, slot, shortText: piece};
}
)js";

} // namespace semox
