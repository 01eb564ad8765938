// The built-ins of the engine that work through what they are given in one step that nothing can interrupt,
// and that take far longer than its size suggests (a normalization or a change of case that shifts the rest
// of the text at each character that grows, a sort that makes a text of each number at each comparison, a
// loop over every index of a huge array that holds next to nothing), are done here in pieces or as script,
// so that the watchdog can stop them and what they make is asked for as it grows.
#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QString>

namespace semox {

// A function of (global, tools, normalize, encodedLength, plainElements, mergeRuns), where tools are what the
// guards give, normalize(text, form) is normalized(), encodedLength(text, name) is encodedLength(), and
// plainElements and mergeRuns are what plainElementsReader() and runMerger() make, below. It gives a function
// that calls, once each, the steps that the engine is to compile rather than interpret.
extern const QString stepSource;

// The text in Unicode's form NFC, NFD, NFKC or NFKD, made piece by piece in time linear to its length, with
// the run's bounds checked between the pieces. Throws Failure.
QString normalized(const QString& text, const QString& form);

// How many characters encodeURI, encodeURIComponent or escape (the encoding's name) would make of the text,
// counted without making them; -1 for a text that the first two cannot encode.
qint64 encodedLength(const QString& text, const QString& encoding);

// A function of the engine's own, plainElements(array, length): for an array all of whose first length
// elements are its own and plain values (no hole, no getter, none that cannot be written), a new array of
// those that are not undefined, in their order; null for anything else. It reads the engine's records only
// and calls nothing of the program, so that what it gives is what reading each element in turn would give.
QJSValue plainElementsReader(QJSEngine& engine);

// A function of the engine's own that does the merges of one pass of the sort by a function, on the host's
// own arrays: the steps' script says what it does.
QJSValue runMerger(QJSEngine& engine);

} // namespace semox
