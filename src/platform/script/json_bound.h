// The engine's own JSON.stringify is C++ that nothing can stop while it runs, so what it would make must fit
// before it starts. Where the value is plain data, the engine calls nothing of the program on its way, and
// what it writes can be bounded beforehand without running anything either.
#pragma once

#include <QJSEngine>
#include <QJSValue>

namespace semox {

// Whether the engine's own stringify of value with the given space, and no replacer, calls no code of the
// program and takes at most room bytes. The walk reads the engine's own records of the objects, so that no
// getter, trap or toJSON is ever called; it looks at nothing but plain objects, arrays, dates and the
// wrappers of numbers, texts and truth values, whose prototypes are of the same kinds. It says no to all
// else: a getter, a proxy, a toJSON found anywhere along the way but a date's own, a hole in an array whose
// prototypes hold an element, a cycle, nesting deeper than a few hundred, anything else the engine would call
// into. It stops once what it has counted passes the room, so it takes time only in proportion to what may be
// made; a value met again through another reference is counted again, as the engine writes it again. A date
// is taken where dateMethods holds the engine's own toJSON, Symbol.toPrimitive, valueOf and toISOString of
// dates, in that order, as they were before any program ran, and what the engine looks up of the date finds
// each of them: it is written as its ISO text, or null.
bool jsonFitsBare(QJSEngine& engine, const QJSValue& value, const QJSValue& space, qint64 room,
                  const QJSValue& dateMethods = QJSValue());

// What the engine writes of a value that a replacer hands it, beyond what the replacer is then called for: a
// wrapper of a text, number or truth value is written as what it wraps, found by what the object is whatever
// its prototype; an array's holes are written null, the replacer called for none of them. Elements that a
// prototype holds, which the replacer is called for, are counted among the holes too. Reads the
// engine's records only and calls nothing.
struct JsonUnseen {
    qint64 characters = 0; // of the wrapped value as written
    qint64 holes = 0;
};
JsonUnseen jsonUnseen(QJSEngine& engine, const QJSValue& value);

// A function of the engine's own, writtenLength(text): how many characters the engine's stringify writes of a
// text, as a key or a value: between quotes, a quote or backslash after a backslash, and control characters
// escaped.
QJSValue jsonTextMeasurer(QJSEngine& engine);

// A function of the engine's own, wrapperKind(value): 1 where value is the wrapper of a number, 2 of a text,
// 3 of a truth value, told by what the object is, not by its prototype; 0 for anything else.
QJSValue wrapperTeller(QJSEngine& engine);

} // namespace semox
