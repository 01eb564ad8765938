#include "platform/script/promises.h"

namespace semox {

// The steps are the language's own: a promise settles once, its reactions run as jobs in the order they were
// queued, a thenable is adopted in a job of its own, and then() makes its promise with the species of the
// promise it was called on. What the program may change later (Reflect, an array's iterator, the prototypes'
// setters) is not used: the tools are taken now, and the records are objects without a prototype.
const QString promiseSource = R"js((global, {hostKey, keep}) => {
    'use strict';
    const {apply, construct, defineProperty} = Reflect;
    const bare = Object.create;
    const NativeTypeError = TypeError;
    // The engine's own words for every misuse of a promise.
    const misused = () => new NativeTypeError('Type error');
    // The engine's WeakMap brings the process down once its keys are collected, so a promise holds its
    // record itself, under a key of its own.
    const recordKey = hostKey('promise');
    const iteratorKey = Symbol.iterator;
    const speciesKey = Symbol.species;
    const nothing = function () {};

    const isObject = value => value !== null && (typeof value === 'object' || typeof value === 'function');
    const isCallable = value => typeof value === 'function';
    const isConstructor = value => {
        if (!isCallable(value))
            return false;
        try {
            construct(nothing, [], value);
            return true;
        } catch (e) {
            return false;
        }
    };
    const recordOf = value => (isObject(value) ? value[recordKey] : undefined);
    const list = () => {
        const made = bare(null);
        made.length = 0;
        return made;
    };
    const add = (to, value) => {
        to[to.length] = value;
        ++to.length;
    };

    let first = null;
    let last = null;
    // The records of promises rejected while nothing waited on them; one that nothing has taken up once every
    // job has run fails the run, as what the main text throws does.
    let unhandled = list();
    const later = (job, a, b, c) => {
        const node = bare(null);
        node.job = job;
        node.a = a;
        node.b = b;
        node.c = c;
        node.next = null;
        if (last === null)
            first = node;
        else
            last.next = node;
        last = node;
    };

    const react = (reaction, fulfilled, value) => {
        const handler = fulfilled ? reaction.fulfilled : reaction.rejected;
        let result = value;
        let failed = !fulfilled;
        if (handler !== undefined) {
            try {
                result = handler(value);
                failed = false;
            } catch (thrown) {
                result = thrown;
                failed = true;
            }
        }
        apply(failed ? reaction.capability.reject : reaction.capability.resolve, undefined, [result]);
    };
    const settle = (record, fulfilled, value) => {
        const reactions = record.reactions;
        record.state = fulfilled ? 'fulfilled' : 'rejected';
        record.value = value;
        record.reactions = undefined;
        if (!fulfilled && !record.handled)
            add(unhandled, record);
        for (let at = 0; at < reactions.length; ++at)
            later(react, reactions[at], fulfilled, value);
    };
    const resolvingFunctions = promise => {
        const record = recordOf(promise);
        let done = false;
        const functions = bare(null);
        functions.resolve = {'': resolution => {
            if (done)
                return;
            done = true;
            if (resolution === promise)
                return settle(record, false, new NativeTypeError('A promise cannot be resolved with itself'));
            if (!isObject(resolution))
                return settle(record, true, resolution);
            let then;
            try {
                then = resolution.then;
            } catch (thrown) {
                return settle(record, false, thrown);
            }
            if (!isCallable(then))
                return settle(record, true, resolution);
            later(adopt, promise, resolution, then);
        }}[''];
        functions.reject = {'': reason => {
            if (done)
                return;
            done = true;
            settle(record, false, reason);
        }}[''];
        return functions;
    };
    function adopt(promise, thenable, then) {
        const functions = resolvingFunctions(promise);
        try {
            apply(then, thenable, [functions.resolve, functions.reject]);
        } catch (thrown) {
            apply(functions.reject, undefined, [thrown]);
        }
    }
    const Promise = function Promise(executor) {
        if (new.target === undefined)
            throw misused();
        if (!isCallable(executor))
            throw misused();
        const record = bare(null);
        record.state = 'pending';
        record.reactions = list();
        record.handled = false;
        keep(this, recordKey, record);
        const functions = resolvingFunctions(this);
        try {
            executor(functions.resolve, functions.reject);
        } catch (thrown) {
            apply(functions.reject, undefined, [thrown]);
        }
    };

    const newCapability = constructor => {
        if (!isConstructor(constructor))
            throw misused();
        const capability = bare(null);
        const executor = (resolve, reject) => {
            if (capability.resolve !== undefined || capability.reject !== undefined)
                throw misused();
            capability.resolve = resolve;
            capability.reject = reject;
        };
        capability.promise = construct(constructor, [executor]);
        if (!isCallable(capability.resolve) || !isCallable(capability.reject))
            throw misused();
        return capability;
    };
    const whenSettled = (record, onFulfilled, onRejected, capability) => {
        const reaction = bare(null);
        reaction.capability = capability;
        reaction.fulfilled = isCallable(onFulfilled) ? onFulfilled : undefined;
        reaction.rejected = isCallable(onRejected) ? onRejected : undefined;
        record.handled = true;
        if (record.state === 'pending')
            add(record.reactions, reaction);
        else
            later(react, reaction, record.state === 'fulfilled', record.value);
        return capability.promise;
    };
    const speciesOf = promise => {
        const constructor = promise.constructor;
        if (constructor === undefined)
            return Promise;
        if (!isObject(constructor))
            throw misused();
        const species = constructor[speciesKey];
        if (species === undefined || species === null)
            return Promise;
        if (isConstructor(species))
            return species;
        throw misused();
    };

    // Steps through what was given, closing the iterator when a step of our own fails.
    const eachOf = (iterable, step) => {
        const iterator = iterable[iteratorKey]();
        const next = iterator.next;
        for (;;) {
            const result = apply(next, iterator, []);
            if (!isObject(result))
                throw new NativeTypeError('An iterator gave a result that is not an object');
            if (result.done)
                return;
            const value = result.value;
            try {
                step(value);
            } catch (thrown) {
                try {
                    const close = iterator.return;
                    if (close !== undefined)
                        apply(close, iterator, []);
                } catch (ignored) {
                }
                throw thrown;
            }
        }
    };

    const prototype = {};
    const methods = {
        then(onFulfilled, onRejected) {
            const record = recordOf(this);
            if (record === undefined)
                throw misused();
            return whenSettled(record, onFulfilled, onRejected, newCapability(speciesOf(this)));
        },
        catch(onRejected) {
            return this.then(undefined, onRejected);
        },
    };
    const statics = {
        resolve(value) {
            if (!isObject(this))
                throw misused();
            if (recordOf(value) !== undefined && value.constructor === this)
                return value;
            const capability = newCapability(this);
            apply(capability.resolve, undefined, [value]);
            return capability.promise;
        },
        reject(reason) {
            const capability = newCapability(this);
            apply(capability.reject, undefined, [reason]);
            return capability.promise;
        },
        all(iterable) {
            const constructor = this;
            const capability = newCapability(constructor);
            try {
                const values = list();
                let remaining = 1;
                const finish = () => {
                    const array = [];
                    for (let at = 0; at < values.length; ++at)
                        defineProperty(array, at, {value: values[at], writable: true, enumerable: true,
                                                   configurable: true});
                    apply(capability.resolve, undefined, [array]);
                };
                eachOf(iterable, value => {
                    const index = values.length;
                    add(values, undefined);
                    const next = constructor.resolve(value);
                    let called = false;
                    ++remaining;
                    next.then({'': settled => {
                        if (called)
                            return;
                        called = true;
                        values[index] = settled;
                        if (--remaining === 0)
                            finish();
                    }}[''], capability.reject);
                });
                if (--remaining === 0)
                    finish();
            } catch (thrown) {
                apply(capability.reject, undefined, [thrown]);
            }
            return capability.promise;
        },
        race(iterable) {
            const constructor = this;
            const capability = newCapability(constructor);
            try {
                eachOf(iterable, value => constructor.resolve(value).then(capability.resolve, capability.reject));
            } catch (thrown) {
                apply(capability.reject, undefined, [thrown]);
            }
            return capability.promise;
        },
    };
    const hidden = value => ({value, writable: true, enumerable: false, configurable: true});
    defineProperty(prototype, 'constructor', hidden(Promise));
    for (const name of ['then', 'catch'])
        defineProperty(prototype, name, hidden(methods[name]));
    defineProperty(prototype, Symbol.toStringTag, {value: 'Promise', configurable: true});
    defineProperty(Promise, 'prototype', {value: prototype, writable: false});
    for (const name of ['resolve', 'reject', 'all', 'race'])
        defineProperty(Promise, name, hidden(statics[name]));
    const species = Object.getOwnPropertyDescriptor({get [speciesKey]() { return this; }}, speciesKey).get;
    defineProperty(Promise, speciesKey, {get: species, configurable: true});
    defineProperty(global, 'Promise', hidden(Promise));

    const drop = () => {
        first = null;
        last = null;
        unhandled = list();
    };
    const failed = thrown => {
        drop();
        const outcome = bare(null);
        outcome.failed = true;
        outcome.thrown = thrown;
        return outcome;
    };
    return {
        run: () => {
            while (first !== null) {
                const node = first;
                first = node.next;
                if (first === null)
                    last = null;
                try {
                    node.job(node.a, node.b, node.c);
                } catch (thrown) {
                    return failed(thrown);
                }
            }
            for (let at = 0; at < unhandled.length; ++at)
                if (!unhandled[at].handled)
                    return failed(unhandled[at].value);
            unhandled = list();
            return bare(null);
        },
        drop,
    };
}
)js";

} // namespace semox
