/*
 * Holds a script that puts its own versions over a number of JavaScript built-ins, and the C++
 * functions it leans on where script alone would be too slow. A call enters through the script,
 * which leaves much of the short input to the engine's own built-in and takes the rest to
 * normalized(), encodedLength() or its own loops. A sort gets a copy of the array from
 * plainElements where it can, then, with a comparing function, runs mergedRuns once per pass until
 * one run is left, and writes the program's array last. The two functions that work on arrays read
 * the engine's private records, so they depend on how the engine lays these out.
 */
#include "platform/script/steps.h"

#include "platform/script/built_in.h"
#include "platform/script/script.h"

#include <QLatin1StringView>
#include <cctype>
#include <limits>
#include <private/qv4arraydata_p.h>
#include <private/qv4arrayobject_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4scopedvalue_p.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>
#include <vector>

namespace semox {

// Normalizes each piece by itself and joins the results. That gives the form of the whole text
// because the cuts are moved to places the normalizer calls boundaries. A form other than NFD,
// NFKC or NFKD is taken as NFC, without complaint; the script passes on only the four names it
// knows. An empty text skips the loop and gives an empty string.
QString normalized(const QString& text, const QString& form)
{
    UErrorCode status = U_ZERO_ERROR;
    // These instances belong to ICU and are shared, so nothing here may close them.
    const UNormalizer2* normalizer = form == "NFD"    ? unorm2_getNFDInstance(&status)
                                     : form == "NFKC" ? unorm2_getNFKCInstance(&status)
                                     : form == "NFKD" ? unorm2_getNFKDInstance(&status)
                                                      : unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        throw Failure("無法載入字元正規化的對照表,請重新安裝本系統");
    // This points into the text itself, so it holds only as long as the text is left unchanged.
    // Positions and lengths below count UTF-16 units, not characters.
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const qsizetype length = text.size();
    // A piece ends where no character around it changes with what follows. A run of combining marks with
    // no such place in it for a long way is cut all the same, so that no piece takes long.
    constexpr qsizetype piece = 1 << 14;
    // Tells whether the text may be cut just before at. It reads the unit before as well as the
    // one there, so at must lie from 1 to length - 1; the loop below asks only about places after
    // from and before furthest, which keeps to that.
    const auto boundaryAt = [&](qsizetype at) {
        // Between the two halves of a surrogate pair there is no character to ask about, and a cut
        // there would leave each piece with a lone surrogate.
        if (U16_IS_TRAIL(units[at]) && U16_IS_LEAD(units[at - 1]))
            return false;
        UChar32 character = units[at];
        // The normalizer wants a whole code point, so a pair is put together first. A lone
        // surrogate is asked about as it stands.
        if (U16_IS_LEAD(units[at]) && at + 1 < length && U16_IS_TRAIL(units[at + 1]))
            character = U16_GET_SUPPLEMENTARY(units[at], units[at + 1]);
        return bool(unorm2_hasBoundaryBefore(normalizer, character));
    };
    QString result;
    std::vector<UChar> buffer;
    // Each turn moves on by at least one unit, since to is greater than from whenever from is
    // short of the end.
    for (qsizetype from = 0; from < length;) {
        qsizetype to = std::min(from + piece, length);
        // Starts at 16384 units and looks at most 65536 further for a boundary, so a piece is
        // 81920 units at most, or 81921 with the step below. For the last piece, to is already the
        // length, furthest is the same, and nothing is looked for.
        for (qsizetype furthest = std::min(to + 4 * piece, length); to < furthest && !boundaryAt(to);)
            ++to;
        // Matters only where the search gave up at furthest, since a boundary is never found
        // inside a pair. The second half is then taken into this piece.
        if (to < length && U16_IS_TRAIL(units[to]) && U16_IS_LEAD(units[to - 1]))
            ++to;
        const auto size = int32_t(to - from);
        // Room for three times the piece and a little more: 16384 units get 49168. The buffer is
        // kept from piece to piece, so that it is not allocated anew each time.
        buffer.resize(std::size_t(size) * 3 + 16);
        status = U_ZERO_ERROR;
        int32_t made =
            unorm2_normalize(normalizer, units + from, size, buffer.data(), int32_t(buffer.size()), &status);
        // Some characters grow more than threefold: U+FDFA becomes 18 under NFKC and NFKD, so
        // 16384 of them need 294912 units. ICU then reports the overflow and returns the length it
        // needs, and the second call is made with just that much room.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            buffer.resize(std::size_t(made));
            // ICU functions do nothing when the status they are given is already a failure, so
            // without this the second call would make no text. A buffer filled to its last unit
            // leaves no room for a closing zero, which ICU reports as a warning; U_FAILURE does
            // not count that.
            status = U_ZERO_ERROR;
            made = unorm2_normalize(normalizer, units + from, size, buffer.data(), int32_t(buffer.size()),
                                    &status);
        }
        if (U_FAILURE(status))
            throw Failure("無法將這段文字正規化");
        // Given in bytes, two to a unit, and done before the piece is added, so that a result that
        // grows past what the run may use ends here rather than after the append.
        Script::checkBounds(qint64(made) * 2);
        result.append(QStringView(buffer.data(), made));
        from = to;
    }
    return result;
}

// Goes through the text once and adds up what each unit would become, so its cost is linear and it
// builds no string. The script uses the count to ask for room before it lets the engine make the
// real text.
qint64 encodedLength(const QString& text, const QString& encoding)
{
    // What each encoding leaves as it is; escape also keeps @*_+-./, the others their own marks.
    const bool escaping = encoding == "escape";
    // Any name other than escape and encodeURI gets the shortest list, which is that of
    // encodeURIComponent. Letters and digits are not listed, as the loop tests them apart.
    const QLatin1StringView kept = escaping                  ? QLatin1StringView("@*_+-./")
                                   : encoding == "encodeURI" ? QLatin1StringView("-_.!~*'();/?:@&=+$,#")
                                                             : QLatin1StringView("-_.!~*'()");
    // Held in 64 bits because one unit can become nine characters, so the count can pass what 32
    // bits hold although the text's own length does not.
    qint64 length = 0;
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t unit = text[at].unicode();
        // The test for ASCII has to come first: std::isalnum is defined only for values of an
        // unsigned char, and the cast to char would turn U+012A into an asterisk. Further down,
        // escape writes %XX or %uXXXX for each unit, surrogates included, so it never gives -1.
        // The others write three characters for each UTF-8 byte, and a surrogate pair takes four
        // bytes and uses up both units. For "aé€", encodeURIComponent gives 1 + 6 + 9 = 16 and
        // escape 1 + 3 + 6 = 10.
        if (unit < 0x80 && (std::isalnum(unit) || kept.contains(QLatin1Char(char(unit)))))
            length += 1;
        else if (escaping)
            length += unit < 0x100 ? 3 : 6;
        else if (unit < 0x80)
            length += 3;
        else if (unit < 0x800)
            length += 6;
        else if (!QChar::isSurrogate(unit))
            length += 9;
        else if (QChar::isHighSurrogate(unit) && at + 1 < size &&
                 QChar::isLowSurrogate(text[at + 1].unicode()))
            length += 12, ++at;
        else
            return -1;
    }
    return length;
}

namespace {

QV4::ReturnedValue plainElements(const QV4::FunctionObject* called, const QV4::Value*,
                                 const QV4::Value* given, int count)
{
    QV4::ExecutionEngine* const engine = called->engine();
    // The engine's kind of array, taken from one it makes, which holds under the Windows library too.
    static const QV4::VTable* const arrayKind = engine->newArrayObject()->internalClass->vtable;
    // The count is tested before the arguments are read. Null is no error here: it tells the
    // script to gather the elements one by one with its own loop, as the language describes.
    if (count < 2 || !given[0].isManaged() || !given[1].isNumber())
        return QV4::Encode::null();
    const auto* array = given[0].as<QV4::Object>();
    const double length = given[1].asDouble();
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // The upper limit is there because the new array's length is passed as an int below. Comparing
    // the kind exactly keeps out other objects that have elements and a length.
    if (!array || array->vtable() != arrayKind || !(length >= 0 && length <= std::numeric_limits<int>::max()))
        return QV4::Encode::null();
    const auto size = uint(length);
    const QV4::Heap::ArrayData* elements = array->d()->arrayData;
    // This has to come before the store is looked at, since an empty array may have no store at
    // all and would otherwise be refused.
    if (size == 0)
        return QV4::Encode(engine->newArrayObject());
    // Only a dense store without attributes will do: attributes mean that some element may be a
    // getter or not writable. A store shorter than the length, as after setting length to 10 on an
    // array of three, means that the rest are holes.
    if (!elements || elements->type != QV4::Heap::ArrayData::Simple || elements->attrs ||
        elements->values.size < size)
        return QV4::Encode::null();
    // The cast holds only because the type was tested just above.
    const auto* simple = static_cast<const QV4::Heap::SimpleArrayData*>(elements);
    uint undefined = 0;
    // Every element is looked at before anything is copied, so a refusal leaves nothing half made.
    // The count of undefined ones also decides which way of copying is used.
    for (uint at = 0; at < size; ++at) {
        const QV4::Value& value = simple->data(at);
        // An empty value marks a hole. A prototype may hold an element under that index, which
        // reading the array would give, so the script has to look it up.
        if (value.isEmpty())
            return QV4::Encode::null();
        undefined += value.isUndefined();
    }
    // Nothing runs while they are copied, so the array given still holds each of them. The store is a ring:
    // where it does not wrap round and holds no undefined, it is copied as it stands.
    if (undefined == 0 && simple->offset + size <= simple->values.alloc)
        return QV4::Encode(engine->newArrayObject(&simple->data(0), int(size)));
    // Reached when some elements are undefined or the store wraps round: with room for 8, an
    // offset of 6 and 4 elements, they lie at 6, 7, 0 and 1, and data() finds each one. From [3,
    // undefined, 1] this gives [3, 1]; the script still knows the length of 3 and writes the
    // undefined back after the sorted values.
    std::vector<QV4::Value> kept;
    kept.reserve(size - undefined);
    for (uint at = 0; at < size; ++at)
        if (const QV4::Value& value = simple->data(at); !value.isUndefined())
            kept.push_back(value);
    return QV4::Encode(engine->newArrayObject(kept.data(), int(kept.size())));
}

// The store of one of the host's own arrays of plain values, which only the host reaches and which keeps
// its size while the steps work on it; null for any other.
QV4::Heap::SimpleArrayData* storeOf(const QV4::Value& value, uint size)
{
    // The kind of array is not compared here, unlike in plainElements: any object with a fitting
    // store passes.
    const auto* array = value.as<QV4::Object>();
    QV4::Heap::ArrayData* elements = array ? array->d()->arrayData.get() : nullptr;
    // At least size elements must be there already, since the merges write over elements and never
    // add any. Holes are not looked for.
    if (!elements || elements->type != QV4::Heap::ArrayData::Simple || elements->attrs ||
        elements->values.size < size)
        return nullptr;
    return static_cast<QV4::Heap::SimpleArrayData*>(elements);
}

// mergeRuns(from, to, starts, runs, compare): the merges of one pass of the sort by a function, as the steps'
// script describes them beside it (runsMerged). The loop is here rather than in script since each of its
// element reads and writes there is a call into the engine, which is as long as the comparison. A stop, or
// what the function throws, ends it at once.
QV4::ReturnedValue mergedRuns(const QV4::FunctionObject* called, const QV4::Value*, const QV4::Value* given,
                              int count)
{
    QV4::ExecutionEngine* const engine = called->engine();
    // What is allocated through the scope lies on the engine's own stack, where the garbage
    // collector finds it, and is given up when the function returns.
    QV4::Scope scope(engine);
    // The number of runs must be known not to be negative before it is made unsigned, or -1 would
    // become a huge count.
    if (count < 5 || !given[3].isInteger() || given[3].integerValue() < 0)
        return engine->throwTypeError();
    const auto runs = uint(given[3].integerValue());
    const QV4::ScopedFunctionObject compare(scope, given[4]);
    // There is one entry more than there are runs: the last one is the count of all elements,
    // which is also where the last run ends.
    QV4::Heap::SimpleArrayData* const starts = storeOf(given[2], runs + 1);
    if (!compare || !starts)
        return engine->throwTypeError();
    // Makes sure that the starts are whole numbers that never fall, beginning at 0 or above. The
    // last is then the greatest, so stores of that size cover the runs, and startOf can read
    // integers without testing them again.
    for (uint run = 0, last = 0; run <= runs; ++run) {
        const QV4::Value& start = starts->data(run);
        if (!start.isInteger() || start.integerValue() < int(last))
            return engine->throwTypeError();
        last = uint(start.integerValue());
    }
    const auto startOf = [starts](uint run) { return uint(starts->data(run).integerValue()); };
    const uint size = startOf(runs);
    QV4::Heap::SimpleArrayData* const from = storeOf(given[0], size);
    // The target has to be filled beforehand, or storeOf refuses it. That is why sortedByFunction
    // starts with a copy of the values as its second array and not with an empty one.
    QV4::Heap::SimpleArrayData* const to = storeOf(given[1], size);
    if (!from || !to)
        return engine->throwTypeError();
    // The two arguments of each comparison, on the engine's stack so that they stay alive while
    // the program's function runs.
    QV4::Value* const pair = scope.alloc(2);
    QV4::ScopedValue result(scope);
    // The comparing function is called with undefined as its this, as the language has it for a
    // sort.
    const QV4::Value none = QV4::Value::undefinedValue();
    // 1 where the first goes after the second, 0 where not, -1 once stopped.
    const auto after = [&](const QV4::Value& first, const QV4::Value& second) {
        pair[0] = first;
        pair[1] = second;
        result = compare->call(&none, pair, 2);
        // The engine reports a throw by a flag and not as a C++ exception, so it must be looked at
        // after each call. The interrupt flag may be set from another thread.
        if (engine->hasException || engine->isInterrupted.loadRelaxed())
            return -1;
        // This can run the program's code again, if the function gave an object with a valueOf,
        // and it throws for a symbol. Hence the same test a second time.
        const double order = result->toNumber();
        if (engine->hasException || engine->isInterrupted.loadRelaxed())
            return -1;
        // NaN is not greater than 0, so it counts as equal and leaves the two in their order.
        return order > 0 ? 1 : 0;
    };
    // Takes the runs two by two. With from [1, 4, 7, 2, 5, 3], starts [0, 3, 5, 6] and 3 runs, the
    // first turn merges 1, 4, 7 with 2, 5 into 1, 2, 4, 5, 7, and the second only copies the 3.
    // The script then notes the new starts as [0, 5, 6], which is 2 runs.
    for (uint run = 0; run < runs; run += 2) {
        const uint left = startOf(run);
        const uint middle = startOf(run + 1);
        // With an odd number of runs the last has no partner. An empty second run stands in for
        // it, as reading startOf(run + 2) would go past the end of starts.
        const uint right = run + 1 < runs ? startOf(run + 2) : middle;
        uint i = left;
        uint j = middle;
        // The merged run takes exactly the places of its two runs, from left up to right, so the
        // pairs do not touch each other's output.
        uint k = left;
        if (j < right) {
            // If the end of the first run does not go after the start of the second, the two are
            // in order as they stand. Data already sorted thus costs one comparison for each pair
            // of runs.
            int order = after(from->data(j - 1), from->data(j));
            // The target is left half written. That does no harm to the program's array, which the
            // script writes only once the whole sort has returned.
            if (order < 0)
                return QV4::Encode::undefined();
            if (order > 0) {
                for (;;) {
                    order = after(from->data(i), from->data(j));
                    if (order < 0)
                        return QV4::Encode::undefined();
                    // Only a strictly greater first element lets the second go ahead; equal ones
                    // are taken from the first run, which is what keeps the sort stable.
                    if (order > 0) {
                        to->setData(engine, k++, from->data(j));
                        // The loop ends as soon as either run is used up, before the next
                        // comparison could read an element beyond it.
                        if (++j == right)
                            break;
                    } else {
                        to->setData(engine, k++, from->data(i));
                        if (++i == middle)
                            break;
                    }
                }
            }
        }
        // After a merge only one of these two loops has anything left to copy. Where the runs were
        // in order already both copy in full, so the first run must come before the second.
        for (; i < middle; ++i)
            to->setData(engine, k++, from->data(i));
        for (; j < right; ++j)
            to->setData(engine, k++, from->data(j));
    }
    return QV4::Encode::undefined();
}

} // namespace

// The 2 matches the number of arguments that plainElements insists on.
QJSValue plainElementsReader(QJSEngine& js)
{
    return builtInFunction(js, QStringLiteral("plainElements"), plainElements, 2);
}

// The 5 matches the number of arguments that mergedRuns insists on. The script calls it from
// runsMerged alone, which swaps nothing itself: the caller exchanges the two arrays after each
// pass.
QJSValue runMerger(QJSEngine& js)
{
    return builtInFunction(js, QStringLiteral("mergeRuns"), mergedRuns, 5);
}

// Calling this function installs the replacements in global; what it returns only runs the sort's
// loops once on small arrays. It takes the built-ins it needs, such as slice and join, into
// constants first and calls them through apply, so that a program replacing them later does not
// change these steps. A sort works on a copy without the undefined elements, writes it back, then
// the undefined ones, then deletes up to the length: [3, undefined, hole, 1] has length 4, 3
// present and 2 values, and becomes [1, 3, undefined, hole].
const QString stepSource = R"js((global, tools, normalizeText, encodedLength, plainElements, mergeRuns) => {
    'use strict';
    const {ask, integer, lengthOf, relative, textOf, asText, objectOf, replaceMethod, slot, shortText} = tools;
    const {apply, defineProperty, setPrototypeOf} = Reflect;
    const {min} = Math;
    const bare = Object.create;
    const textSlice = String.prototype.slice;
    const codeAt = String.prototype.charCodeAt;
    const join = Array.prototype.join;
    const arraySlice = Array.prototype.slice;

    const piece = 1 << 14;      // characters that the engine's own step takes at once
    const longLoop = 1 << 22;   // indices from which the engine's own loop would run for seconds
    const nativeTexts = 1 << 20; // texts up to which it takes a second or two
    const nativeNumbers = 1 << 12; // numbers up to which it is quick, though it makes two texts at each comparison
    const casePiece = 1 << 10;  // characters whose case the engine changes at once, in time square to them

    // An array of the host's own that inherits nothing: an element added at its end is then not first looked
    // for along the prototypes, which takes longer than a comparison, and meets none that a program put there.
    const unlinked = () => {
        const array = [];
        setPrototypeOf(array, null);
        return array;
    };

    // The pieces keep a pair of surrogates whole.
    const inPieces = (text, size, step) => {
        const parts = unlinked();
        for (let from = 0; from < text.length;) {
            let to = min(from + size, text.length);
            const last = apply(codeAt, text, [to - 1]);
            if (to < text.length && last >= 0xd800 && last <= 0xdbff)
                ++to;
            parts[parts.length] = step(apply(textSlice, text, [from, to]));
            from = to;
        }
        return parts;
    };

    const texts = String.prototype;
    const forms = bare(null);
    for (const form of ['NFC', 'NFD', 'NFKC', 'NFKD'])
        forms[form] = true;
    replaceMethod(texts, 'normalize', (original, self, given) => {
        const text = textOf(self);
        const form = given[0] === undefined ? 'NFC' : asText(given[0]);
        if (text.length <= piece || forms[form] !== true)
            return apply(original, text, [form]);
        ask(text.length * 2 * 4);
        return normalizeText(text, form);
    });
    // The case of each character is its own, so that a text changes piece by piece as it would whole.
    for (const [name, changer] of [['toUpperCase', 'a'], ['toLowerCase', 'A'], ['toLocaleUpperCase', 'a'],
                                   ['toLocaleLowerCase', 'A']])
        replaceMethod(texts, name, (original, self, given) => {
            const text = textOf(self);
            if (text.length <= casePiece)
                return apply(original, text, given);
            ask(text.length * 2 * 3);
            // Once a character has changed, the engine puts U+FFFD for each lone surrogate after it; a piece
            // after one that changed is led by a letter that changes, to be dropped again.
            let changed = false;
            return apply(join, inPieces(text, casePiece, part => {
                if (!changed) {
                    const made = apply(original, part, given);
                    changed = made !== part;
                    return made;
                }
                return apply(textSlice, apply(original, changer + part, given), [1]);
            }), ['']);
        });
    // What a long text encodes to is first counted, without making any of it, and then made whole. A text
    // that cannot be encoded (a lone surrogate) is left to the engine, which refuses it.
    for (const name of ['encodeURI', 'encodeURIComponent', 'escape']) {
        const original = global[name];
        const guarded = {[name](value) {
            if (arguments.length === 0 || typeof value === 'symbol')
                return apply(original, undefined, arguments);
            const text = asText(value);
            if (text.length > piece) {
                const size = encodedLength(text, name);
                if (size >= 0)
                    ask(size * 2 + text.length * 2);
            }
            return original(text);
        }}[name];
        defineProperty(guarded, 'length', {value: 1, configurable: true});
        defineProperty(global, name, {value: guarded, writable: true, configurable: true});
    }

    // A stable merge sort, whose loops the watchdog can stop; the engine's own is not stable at any length, goes
    // on comparing once stopped, and without a function to compare with it makes two texts at each comparison.
    // Each loop over the
    // elements is a function of its own, which the host has the engine compile (see compileTheHostsOwn):
    // interpreted, they take twice as long as the engine's own sort.
    // What it counts is kept in locals, since a property written at each element costs as much as the rest.
    // It gives how many elements are there, undefined among them.
    const gathered = (array, length, values) => {
        let present = 0;
        let kept = 0;
        for (let at = 0; at < length; ++at) {
            if (!(at in array))
                continue;
            ++present;
            const value = array[at];
            if (value !== undefined)
                values[kept++] = value;
        }
        return present;
    };
    // Whether all are texts, or all numbers and none of them -0.
    const kindsOf = (values, found) => {
        let texts = true;
        let numbers = true;
        for (let at = 0; at < values.length && (texts || numbers); ++at) {
            const value = values[at];
            if (texts && typeof value !== 'string')
                texts = false;
            if (numbers && (typeof value !== 'number' || (value === 0 && 1 / value < 0)))
                numbers = false;
        }
        found.texts = texts;
        found.numbers = numbers;
    };
    const keyed = (values, keys, order) => {
        for (let at = 0; at < values.length; ++at) {
            const value = values[at];
            keys[at] = typeof value === 'object' || typeof value === 'function' ? asText(value) : `${value}`;
            order[at] = at;
        }
    };
    const mergedByKeys = (from, to, width, count, keys) => {
        for (let left = 0; left < count; left += 2 * width) {
            const middle = left + width < count ? left + width : count;
            const right = middle + width < count ? middle + width : count;
            let i = left;
            let j = middle;
            let k = left;
            while (i < middle && j < right)
                to[k++] = keys[from[i]] > keys[from[j]] ? from[j++] : from[i++];
            while (i < middle)
                to[k++] = from[i++];
            while (j < right)
                to[k++] = from[j++];
        }
    };
    // The runs already in order are found first, a falling one turned round (only where each element is below
    // the one before, so that equal ones keep their order); one shorter than fewInRun, as in data in no order, is
    // made up to shortRun by inserting each element after it where it belongs. Where each run starts goes into
    // starts, the count of elements after the last.
    const fewInRun = 4;
    const shortRun = 16;
    const runsFound = (values, count, compare, starts) => {
        let runs = 0;
        for (let at = 0; at < count;) {
            let end = at + 1;
            if (end < count) {
                let last = values[end];
                if (compare(values[at], last) > 0) {
                    for (++end; end < count; ++end) {
                        const next = values[end];
                        if (!(compare(last, next) > 0))
                            break;
                        last = next;
                    }
                    for (let low = at, high = end - 1; low < high; ++low, --high) {
                        const kept = values[low];
                        values[low] = values[high];
                        values[high] = kept;
                    }
                } else {
                    for (++end; end < count; ++end) {
                        const next = values[end];
                        if (compare(last, next) > 0)
                            break;
                        last = next;
                    }
                }
            }
            const stop = end - at >= fewInRun ? end : at + shortRun < count ? at + shortRun : count;
            for (; end < stop; ++end) {
                const value = values[end];
                let low = at;
                let high = end;
                while (low < high) {
                    const middle = (low + high) >>> 1;
                    if (compare(values[middle], value) > 0)
                        high = middle;
                    else
                        low = middle + 1;
                }
                for (let place = end; place > low; --place)
                    values[place] = values[place - 1];
                values[low] = value;
            }
            starts[runs++] = at;
            at = end;
        }
        starts[runs] = count;
        return runs;
    };
    // Merges each pair of runs of from into to, and writes where the merged ones start into next. Two runs that
    // are in order already are only copied: the last of the first is compared with the first of the second.
    // Otherwise the two current elements are compared, the one that goes first is moved, and the one after
    // it taken; once either run is done, the rest of the other is copied. The merges are mergeRuns.
    const runsMerged = (from, to, starts, runs, compare, next) => {
        mergeRuns(from, to, starts, runs, compare);
        let made = 0;
        for (let run = 0; run < runs; run += 2)
            next[made++] = starts[run];
        next[made] = starts[runs];
        return made;
    };
    const sorted = (elements, merged, by) => {
        const count = elements.length;
        let from = elements;
        let to = unlinked();
        for (let width = 1; width < count; width *= 2) {
            merged(from, to, width, count, by);
            const swap = from;
            from = to;
            to = swap;
        }
        return from;
    };
    const sortedByFunction = (values, compare) => {
        let starts = unlinked();
        let next = unlinked();
        let runs = runsFound(values, values.length, compare, starts);
        let from = values;
        // A copy made whole at once: an array grown element by element takes longer than the merges of one pass.
        let to = runs > 1 ? apply(arraySlice, values, []) : [];
        while (runs > 1) {
            runs = runsMerged(from, to, starts, runs, compare, next);
            const swap = from;
            from = to;
            to = swap;
            const kept = starts;
            starts = next;
            next = kept;
        }
        return from;
    };
    const placed = (array, from, order) => {
        for (let at = 0; at < order.length; ++at)
            array[at] = order === from ? from[at] : from[order[at]];
    };
    const emptied = (array, from, present, length) => {
        for (let at = from; at < present; ++at)
            array[at] = undefined;
        for (let at = present; at < length; ++at)
            delete array[at];
    };
    const arrays = Array.prototype;
    replaceMethod(arrays, 'sort', (original, self, given) => {
        const compare = given[0];
        if (compare !== undefined && typeof compare !== 'function')
            return apply(original, self, given);
        const array = objectOf(self);
        const length = lengthOf(array.length);
        // An ordinary array is copied by the engine at once: reading it element by element here takes longer
        // than a fifth of the sort.
        let values = plainElements(array, length);
        let present = length;
        if (values === null) {
            values = unlinked();
            present = gathered(array, length, values);
        } else
            setPrototypeOf(values, null);
        const count = values.length;
        const found = bare(null);
        if (compare === undefined)
            kindsOf(values, found);
        // The engine compares texts quickly enough, as long as there are not too many; and where equal elements
        // cannot be told apart (texts, or numbers without -0), that its own sort is not stable does not show.
        // It sorts the host's copy, never the program's array: it reads an array's element store as though
        // it began where its memory does (after a shift it is elsewhere), takes a getter for two elements,
        // and leaves out what a prototype holds.
        if (compare === undefined &&
            ((found.texts && count <= nativeTexts) || (found.numbers && count <= nativeNumbers))) {
            apply(original, values, []);
            placed(array, values, values);
        } else if (compare === undefined) {
            ask(count * (slot * 4 + shortText));
            const keys = unlinked();
            const order = unlinked();
            keyed(values, keys, order);
            placed(array, values, sorted(order, mergedByKeys, keys));
        } else {
            ask(count * slot * 4);
            const byFunction = sortedByFunction(values, compare);
            placed(array, byFunction, byFunction);
        }
        emptied(array, count, present, length);
        return array;
    });

    // Over a huge array or array-like the steps of these run as script, just as the language describes them:
    // the engine's own loops on over every index, also once the run has been stopped.
    const overLong = (name, loop) =>
        replaceMethod(arrays, name, (original, self, given) => {
            const array = objectOf(self);
            const length = lengthOf(array.length);
            if (length <= longLoop || (loop.callback && typeof given[0] !== 'function'))
                return apply(original, array, given);
            return loop(array, length, given);
        });
    overLong('includes', (array, length, given) => {
        const sought = given[0];
        for (let at = given.length > 1 ? relative(given[1], length) : 0; at < length; ++at) {
            const value = array[at];
            if (value === sought || (value !== value && sought !== sought))
                return true;
        }
        return false;
    });
    const each = (array, length, given, visit) => {
        for (let at = 0; at < length; ++at)
            if (at in array && visit(apply(given[0], given[1], [array[at], at, array])))
                return true;
        return false;
    };
    const callback = loop => {
        loop.callback = true;
        return loop;
    };
    overLong('forEach', callback((array, length, given) => {
        each(array, length, given, () => false);
    }));
    overLong('some', callback((array, length, given) => each(array, length, given, found => found)));
    overLong('every', callback((array, length, given) => !each(array, length, given, kept => !kept)));
    for (const [name, first, step] of [['reduce', 0, 1], ['reduceRight', -1, -1]])
        overLong(name, callback((array, length, given) => {
            let at = first < 0 ? length - 1 : 0;
            let sum;
            if (given.length > 1)
                sum = given[1];
            else {
                while (at >= 0 && at < length && !(at in array))
                    at += step;
                if (at < 0 || at >= length)
                    throw new TypeError('Reduce of an empty array with no initial value');
                sum = array[at];
                at += step;
            }
            for (; at >= 0 && at < length; at += step)
                if (at in array)
                    sum = given[0](sum, array[at], at, array);
            return sum;
        }));

    // What the host has the engine compile: it calls each merge once, on what no program can reach.
    return () => {
        const values = [];
        const present = gathered(['b', 'a'], 2, values);
        kindsOf(values, bare(null));
        const keys = [];
        const order = [];
        keyed(values, keys, order);
        const to = [];
        mergedByKeys(order, to, 1, 2, keys);
        runsFound([3, 2, 1, 4, 0, 5], 6, (a, b) => a - b, []);
        runsMerged([2, 3, 1, 4, 0, 5], [2, 3, 1, 4, 0, 5], [0, 3, 5, 6], 3, (a, b) => a - b, []);
        placed([], values, to);
        placed([], values, values);
        emptied([0, 1], 0, present, 3);
    };
}
)js";

} // namespace semox
