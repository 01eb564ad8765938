#include "platform/script/native_walks.h"

namespace semox {

// A proxy gets traps of its own, in script, that look up the program's trap when called and else forward to
// Reflect: a chain of proxies is then walked by calls into script, each of which checks that the stack has
// room, so that a chain too long ends in a RangeError as deep recursion does.
//
// WeakMap and WeakSet hold their keys in a Map of the engine's, which keeps them alive: the engine's own
// forget to keep them and later read the memory where they were. That nothing is collected while the map
// lives cannot be seen by a program, only as memory that the run's bound counts.
//
// What the host keeps on a program's objects under keys of its own (a weak map's entries, a promise's state)
// is left out wherever a program could list those keys.
//
// Every road by which a text becomes a pattern (RegExp called or constructed, compile, match and search
// with what is no regular expression) measures the text first; a pattern made from another has been
// measured already.
const QString nativeWalkSource = R"js((global, checkPattern) => {
    'use strict';
    const {apply, construct, defineProperty, getOwnPropertyDescriptor, setPrototypeOf, ownKeys} = Reflect;
    const reflect = Reflect;
    const create = Object.create;
    const bind = Function.prototype.bind;
    // What the language's ToString makes of a value: a template in this engine asks an object's valueOf first.
    const toText = String;
    const asText = value =>
        (typeof value === 'object' && value !== null) || typeof value === 'function' ? toText(value) : `${value}`;
    const hasOwn = Object.prototype.hasOwnProperty;
    const NativeTypeError = TypeError;
    const NativeRangeError = RangeError;
    const isObject = value => value !== null && (typeof value === 'object' || typeof value === 'function');
    const replaceGlobal = (name, value) => defineProperty(global, name, {value, writable: true, configurable: true});
    const hide = (holder, name, value) => defineProperty(holder, name, {value, writable: true, configurable: true});

    // The host's arrays have no prototype, whose elements (a getter, a setter) would be called in place of a
    // store; one handed to the program gets the engine's once filled.
    const arrays = Array.prototype;
    const bareArray = () => {
        const made = [];
        setPrototypeOf(made, null);
        return made;
    };
    // Configurable, so that a proxy's list of keys, which leaves them out, still keeps to its rules.
    const hostKeys = bareArray();
    const isHostKey = key => {
        for (let at = 0; at < hostKeys.length; ++at)
            if (hostKeys[at] === key)
                return true;
        return false;
    };
    const hostKey = description => {
        const key = Symbol(description);
        hostKeys[hostKeys.length] = key;
        return key;
    };
    const keep = (holder, key, value) => defineProperty(holder, key, {value, configurable: true});
    const listing = (holder, name, list) => {
        const original = holder[name];
        if (typeof original === 'function')
            hide(holder, name, {[name](object) { return list(apply(original, holder, arguments)); }}[name]);
    };
    const withoutHostKeys = keys => {
        const kept = bareArray();
        for (let at = 0; at < keys.length; ++at)
            if (!isHostKey(keys[at]))
                kept[kept.length] = keys[at];
        setPrototypeOf(kept, arrays);
        return kept;
    };
    listing(Reflect, 'ownKeys', withoutHostKeys);
    listing(Object, 'getOwnPropertySymbols', withoutHostKeys);
    listing(Object, 'getOwnPropertyDescriptors', descriptors => {
        for (let at = 0; at < hostKeys.length; ++at)
            delete descriptors[hostKeys[at]];
        return descriptors;
    });

    const NativeProxy = Proxy;
    const revocable = Proxy.revocable;
    const trapNames = ['getPrototypeOf', 'setPrototypeOf', 'isExtensible', 'preventExtensions',
        'getOwnPropertyDescriptor', 'defineProperty', 'has', 'get', 'set', 'deleteProperty', 'ownKeys', 'apply',
        'construct'];
    const forwarded = create(null);
    for (const name of trapNames)
        forwarded[name] = reflect[name];
    const trapsFor = handler => {
        if (!isObject(handler))
            throw new NativeTypeError('Proxy handler must be an object');
        const traps = create(null);
        for (const name of trapNames) {
            const fallback = forwarded[name];
            traps[name] = {[name](...given) {
                const trap = handler[name];
                return trap === undefined || trap === null ? apply(fallback, undefined, given)
                                                           : apply(trap, handler, given);
            }}[name];
        }
        return traps;
    };
    const proxy = function Proxy(target, handler) {
        if (new.target === undefined)
            throw new NativeTypeError('Proxy requires new');
        return new NativeProxy(target, trapsFor(handler));
    };
    // A bound function has no prototype, as Proxy has none.
    const Checked = apply(bind, proxy, [undefined]);
    defineProperty(Checked, 'name', {value: 'Proxy', configurable: true});
    defineProperty(Checked, 'length', {value: 2, configurable: true});
    hide(Checked, 'revocable', {revocable(target, handler) {
        return apply(revocable, NativeProxy, [target, trapsFor(handler)]);
    }}.revocable);
    replaceGlobal('Proxy', Checked);

    const NativeMap = Map;
    const mapGet = Map.prototype.get;
    const mapSet = Map.prototype.set;
    const mapHas = Map.prototype.has;
    const mapDelete = Map.prototype.delete;
    const entryKeys = {WeakMap: hostKey('entries'), WeakSet: hostKey('members')};
    // In the engine's own words.
    const misused = () => new NativeTypeError('Type error');
    const entriesOf = (self, kind) => {
        const key = entryKeys[kind];
        if (!isObject(self) || !apply(hasOwn, self, [key]))
            throw misused();
        return self[key];
    };
    const keyOf = key => {
        if (!isObject(key))
            throw misused();
        return key;
    };
    const fill = (self, iterable, adderName, pairs) => {
        keep(self, entryKeys[pairs ? 'WeakMap' : 'WeakSet'], new NativeMap());
        if (iterable === undefined || iterable === null)
            return;
        const adder = self[adderName];
        if (typeof adder !== 'function')
            throw misused();
        for (const entry of iterable) {
            if (pairs && !isObject(entry))
                throw misused();
            apply(adder, self, pairs ? [entry[0], entry[1]] : [entry]);
        }
    };
    const WeakMap = function WeakMap(iterable) {
        if (new.target === undefined)
            throw new NativeTypeError('(Weak)Map requires new');
        fill(this, iterable, 'set', true);
    };
    const WeakSet = function WeakSet(iterable) {
        if (new.target === undefined)
            throw new NativeTypeError('Set requires new');
        fill(this, iterable, 'add', false);
    };
    // As the engine's: methods that are no constructors, and a prototype that stays.
    const methods = (made, from) => {
        hide(made.prototype, 'constructor', made);
        for (const name of ownKeys(from))
            hide(made.prototype, name, from[name]);
        defineProperty(made, 'prototype', {writable: false});
    };
    methods(WeakMap, {
        get(key) {
            const entries = entriesOf(this, 'WeakMap');
            return isObject(key) ? apply(mapGet, entries, [key]) : undefined;
        },
        set(key, value) {
            apply(mapSet, entriesOf(this, 'WeakMap'), [keyOf(key), value]);
            return this;
        },
        has(key) {
            const entries = entriesOf(this, 'WeakMap');
            return isObject(key) && apply(mapHas, entries, [key]);
        },
        delete(key) {
            const entries = entriesOf(this, 'WeakMap');
            return isObject(key) && apply(mapDelete, entries, [key]);
        },
    });
    methods(WeakSet, {
        add(value) {
            apply(mapSet, entriesOf(this, 'WeakSet'), [keyOf(value), true]);
            return this;
        },
        has(value) {
            const entries = entriesOf(this, 'WeakSet');
            return isObject(value) && apply(mapHas, entries, [value]);
        },
        delete(value) {
            const entries = entriesOf(this, 'WeakSet');
            return isObject(value) && apply(mapDelete, entries, [value]);
        },
    });
    for (const made of [WeakMap, WeakSet]) {
        defineProperty(made, 'length', {value: 0, configurable: true});
        defineProperty(made.prototype, Symbol.toStringTag, {value: made.name, configurable: true});
        replaceGlobal(made.name, made);
    }

    const NativeRegExp = RegExp;
    const patterns = RegExp.prototype;
    const sourceOf = getOwnPropertyDescriptor(patterns, 'source').get;
    const matchKey = Symbol.match;
    const isRegExp = value => {
        if (!isObject(value) || value === patterns)
            return false;
        try {
            apply(sourceOf, value, []);
            return true;
        } catch (e) {
            return false;
        }
    };
    const measured = text => {
        const refusal = checkPattern(text);
        if (refusal !== '')
            throw new NativeRangeError(refusal);
        return text;
    };
    // As the engine reads a pattern: a regular expression as it is, one that says it is by Symbol.match by
    // its source and flags, anything else as text.
    const CheckedRegExp = function RegExp(pattern, flags) {
        const like = isRegExp(pattern) || (isObject(pattern) && !!pattern[matchKey]);
        if (new.target === undefined && like && flags === undefined && pattern.constructor === CheckedRegExp)
            return pattern;
        const target = new.target === undefined ? CheckedRegExp : new.target;
        if (isRegExp(pattern))
            return construct(NativeRegExp, flags === undefined ? [pattern] : [pattern, flags], target);
        let text;
        if (like) {
            const source = pattern.source;
            text = source === undefined ? '' : asText(source);
            if (flags === undefined)
                flags = pattern.flags;
        } else {
            text = pattern === undefined ? '' : asText(pattern);
        }
        return construct(NativeRegExp, [measured(text), flags], target);
    };
    for (const name of ownKeys(NativeRegExp))
        if (name !== 'length' && name !== 'name' && name !== 'prototype')
            defineProperty(CheckedRegExp, name, getOwnPropertyDescriptor(NativeRegExp, name));
    defineProperty(CheckedRegExp, 'prototype', {value: patterns, writable: false});
    hide(patterns, 'constructor', CheckedRegExp);
    replaceGlobal('RegExp', CheckedRegExp);
    const madeFrom = pattern => (isRegExp(pattern) ? pattern : construct(CheckedRegExp, [pattern]));

    const compile = patterns.compile;
    if (typeof compile === 'function')
        hide(patterns, 'compile', {compile(pattern, flags) {
            if (isRegExp(pattern))
                return apply(compile, this, arguments.length > 1 ? [pattern, flags] : [pattern]);
            return apply(compile, this, [construct(CheckedRegExp, [pattern, flags])]);
        }}.compile);
    const texts = String.prototype;
    const match = texts.match;
    hide(texts, 'match', {match(pattern) {
        if (this === null || this === undefined || arguments.length === 0)
            return apply(match, this, arguments);
        if (pattern !== null && pattern !== undefined) {
            const matcher = pattern[matchKey];
            if (matcher !== undefined && matcher !== null) {
                if (typeof matcher !== 'function')
                    throw new NativeTypeError(`${matcher} is not a function`);
                return apply(matcher, pattern, [this]);
            }
        }
        return apply(match, this, [madeFrom(pattern)]);
    }}.match);
    const search = texts.search;
    hide(texts, 'search', {search(pattern) {
        if (this === null || this === undefined)
            return apply(search, this, arguments);
        return apply(search, this, [madeFrom(pattern)]);
    }}.search);
    return {hostKey, keep};
}
)js";

} // namespace semox
