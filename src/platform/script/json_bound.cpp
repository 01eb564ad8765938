#include "platform/script/json_bound.h"

#include "platform/script/built_in.h"

#include <private/qjsvalue_p.h>
#include <private/qv4arraydata_p.h>
#include <private/qv4arrayobject_p.h>
#include <private/qv4dateobject_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4object_p.h>
#include <private/qv4scopedvalue_p.h>
#include <private/qv4stringobject_p.h>
#include <private/qv4symbol_p.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace semox {
namespace {

using QV4::VTable;
using QV4::Heap::Object;

// What the engine's stringify holds at its peak, for each character it writes: the finished members of the
// array or object that it is writing, their join, and that join between its brackets, two bytes a character
// each; and for each value written, the text that holds it and its place in a list, with what the allocator
// adds to both.
constexpr qint64 perCharacter = 6;
constexpr qint64 perValue = 80;
// A rope of texts is made one text when it is first read.
constexpr qint64 perRopeCharacter = 2;
// The longest text of a number that is no small integer: a sign, 17 digits, a point and "e-308" or
// "0.00000".
constexpr qint64 numberCharacters = 25;
// A date as written: its ISO text between quotes, with a year of six digits and a sign at most.
constexpr qint64 dateCharacters = 29;
// The engine takes more than a microsecond to write each date, in a step that nothing stops: more than
// this many go the way that can be stopped.
constexpr qint64 mostDates = 1 << 18;
constexpr std::size_t deepest = 256;

// The kinds of object the walk reads: the engine's own records of each, which tell what a getter, a trap or
// an exotic object would do, are the same in every engine of the process.
struct Kinds {
    const VTable* object;
    const VTable* array;
    const VTable* number;
    const VTable* string;
    const VTable* boolean;
    const VTable* date;
};

const Kinds& kindsOf(QV4::ExecutionEngine* v4)
{
    static const Kinds kinds = [v4] {
        QV4::Scope scope(v4);
        QV4::ScopedString empty(scope, v4->newString());
        const auto kind = [](const QV4::Heap::Base* made) { return made->internalClass->vtable; };
        return Kinds{kind(v4->newObject()),
                     kind(v4->newArrayObject()),
                     kind(v4->newNumberObject(0)),
                     kind(v4->newStringObject(empty)),
                     kind(v4->newBooleanObject(false)),
                     kind(v4->newDateObject(QV4::Value::fromDouble(0)))};
    }();
    return kinds;
}

qint64 digitsOf(qint32 number)
{
    qint64 digits = number < 0 ? 2 : 1;
    for (qint64 rest = qAbs(qint64(number)); rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

const QV4::Object* object(const QV4::Value& value)
{
    return static_cast<const QV4::Object*>(&value);
}

// A text as written: between quotes, with a backslash before a quote or a backslash, and control characters
// written short or as \u00XX.
qint64 quotedLength(const QString& text)
{
    qint64 more = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20)
            more += unit == u'\b' || unit == u'\f' || unit == u'\n' || unit == u'\r' || unit == u'\t' ? 1 : 5;
        else if (unit == u'"' || unit == u'\\')
            ++more;
    }
    return text.size() + 2 + more;
}

// What the engine's stringify looks up and calls of a date, each with the function that is the engine's own:
// its toJSON, which calls its Symbol.toPrimitive for a number, which calls its valueOf, and then, if that
// is finite, its toISOString.
struct DateMethod {
    QV4::PropertyKey key;
    const QV4::Heap::Base* own;
};

class Walk {
public:
    Walk(QV4::ExecutionEngine* v4, QV4::PropertyKey toJson, qint64 room, qint64 gap,
         std::vector<DateMethod> dateMethods)
        : kinds_(kindsOf(v4)), toJson_(toJson), room_(room), gap_(gap), dateMethods_(std::move(dateMethods))
    {
        for (QV4::Object* prototype : {v4->objectPrototype(), v4->arrayPrototype(), v4->numberPrototype(),
                                       v4->stringPrototype(), v4->booleanPrototype(), v4->datePrototype()})
            prototypes_.push_back(prototype->vtable());
    }

    // The engine writes each value as Str does: a toJSON looked up first, wrappers unwrapped, arrays and
    // objects by their elements and their own enumerable properties that are no symbols, in the engine's
    // order.
    bool fits(const QV4::Value& root)
    {
        if (!write(root, 0))
            return false;
        while (!open_.empty()) {
            Open& open = open_.back();
            const QV4::Value holder = QV4::Value::fromHeapObject(open.object);
            const std::size_t depth = open_.size();
            QV4::Property property;
            QV4::PropertyAttributes attributes;
            if (!open.keys) {
                if (open.next >= open.length) {
                    open_.pop_back();
                    continue;
                }
                const uint index = open.next++;
                if (!charge(separator(depth), 1))
                    return false;
                QV4::Heap::ArrayData* elements = open.object->arrayData;
                if (!elements || !elements->getProperty(index, &property, &attributes)) {
                    // A hole is written null, unless a prototype has that element.
                    if (!inNoPrototype(open.object, QV4::PropertyKey::fromArrayIndex(index)) || !charge(4))
                        return false;
                    continue;
                }
                if (attributes.isAccessor() || !write(property.value, depth))
                    return false;
                continue;
            }
            // The engine's iterator of an object's own properties, enumerable ones only, as its for-in reads
            // them.
            const QV4::PropertyKey key = open.keys->next(object(holder), &property, &attributes);
            if (!key.isValid()) {
                open_.pop_back();
                continue;
            }
            if (key.isSymbol() || !attributes.isEnumerable())
                continue;
            if (attributes.isAccessor())
                return false;
            qint64 name = 0;
            if (key.isArrayIndex()) // at most ten digits
                name =
                    2 + digitsOf(qint32(qMin(key.asArrayIndex(), uint(std::numeric_limits<qint32>::max()))));
            else if (!quoted(static_cast<const QV4::Heap::String*>(key.asStringOrSymbol()), name))
                return false;
            if (!charge(separator(depth) + name + 1 + (gap_ ? 1 : 0), 0) || !write(property.value, depth))
                return false;
        }
        return true;
    }

private:
    struct Open {
        Object* object;
        std::unique_ptr<QV4::OwnPropertyKeyIterator> keys; // none for an array
        uint next = 0;
        uint length = 0;
    };

    qint64 separator(std::size_t depth) const { return 1 + (gap_ ? 1 + qint64(depth) * gap_ : 0); }

    bool charge(qint64 characters, qint64 values = 1)
    {
        bytes_ += characters * perCharacter + values * perValue;
        return bytes_ <= room_;
    }

    bool isPlain(const VTable* kind) const
    {
        return kind == kinds_.object || kind == kinds_.array || kind == kinds_.number ||
               kind == kinds_.string || kind == kinds_.boolean;
    }

    // Whether the object and its prototypes are all of the plain kinds and none of them has the key of its
    // own, read without calling anything.
    bool inNoPrototype(Object* from, QV4::PropertyKey key) const
    {
        for (Object* at = from->prototype(); at; at = at->prototype())
            if (!isPlainPrototype(at) || has(at, key))
                return false;
        return true;
    }
    bool isPlainPrototype(Object* at) const
    {
        const VTable* kind = at->internalClass->vtable;
        return isPlain(kind) || std::find(prototypes_.begin(), prototypes_.end(), kind) != prototypes_.end();
    }
    static bool has(Object* at, QV4::PropertyKey key)
    {
        const QV4::Value value = QV4::Value::fromHeapObject(at);
        return at->internalClass->vtable->getOwnProperty(object(value), key, nullptr) != QV4::Attr_Invalid;
    }

    // No toJSON on the object or along its prototypes. Objects of one internal class have the same
    // properties and prototype, and nothing changes while the walk runs.
    bool noToJson(Object* value)
    {
        QV4::Heap::InternalClass* shape = value->internalClass;
        if (shape == clean_)
            return true;
        if (has(value, toJson_) || !inNoPrototype(value, toJson_))
            return false;
        clean_ = shape;
        return true;
    }

    // Whether each of what the engine looks up of a date finds the engine's own function, as a value of the
    // date or of one of its prototypes, all of the plain kinds, before anything else of that key. Dates of
    // one internal class have the same prototype, and so find the same where none has such a key of its own.
    bool ownDateMethods(Object* date)
    {
        QV4::Heap::InternalClass* shape = date->internalClass;
        if (shape == cleanDate_)
            return true;
        if (dateMethods_.empty())
            return false;
        bool byPrototypes = true;
        for (const DateMethod& method : dateMethods_) {
            bool found = false;
            for (Object* at = date; at && !found; at = at->prototype()) {
                if (at != date && !isPlainPrototype(at))
                    return false;
                const QV4::Value holder = QV4::Value::fromHeapObject(at);
                QV4::Property property;
                QV4::PropertyAttributes attributes =
                    at->internalClass->vtable->getOwnProperty(object(holder), method.key, &property);
                if (attributes == QV4::Attr_Invalid)
                    continue;
                if (attributes.isAccessor() || !property.value.isManaged() ||
                    property.value.heapObject() != method.own)
                    return false;
                found = true;
                byPrototypes = byPrototypes && at != date;
            }
            if (!found)
                return false;
        }
        if (byPrototypes)
            cleanDate_ = shape;
        return true;
    }

    // The length of a key or of a text value as written. What it takes at least is known before the text is
    // read, which may make a rope of texts one text.
    bool quoted(const QV4::Heap::String* text, qint64& characters)
    {
        const qint64 length = text->length();
        if (bytes_ + (length + 2) * perCharacter > room_)
            return false;
        if (text->subtype >= QV4::Heap::String::StringType_Complex &&
            (bytes_ += length * perRopeCharacter) > room_)
            return false;
        characters = quotedLength(text->toQString());
        return true;
    }

    // Charges a value at the depth of what holds it, opening an array or object to be walked.
    bool write(const QV4::Value& given, std::size_t depth)
    {
        QV4::Value value = given;
        if (value.isObject()) {
            Object* found = static_cast<Object*>(value.heapObject());
            const VTable* kind = found->internalClass->vtable;
            if (kind == kinds_.date) {
                if (++dates_ > mostDates || !ownDateMethods(found))
                    return false;
                // Its toJSON writes null for a date that is no time.
                return charge(std::isfinite(static_cast<QV4::Heap::DateObject*>(found)->date) ? dateCharacters
                                                                                              : 4);
            }
            if (!isPlain(kind) || !noToJson(found))
                return false;
            if (kind == kinds_.number)
                value = QV4::Value::fromDouble(static_cast<QV4::Heap::NumberObject*>(found)->value);
            else if (kind == kinds_.boolean)
                value = QV4::Value::fromBoolean(static_cast<QV4::Heap::BooleanObject*>(found)->b);
            else if (kind == kinds_.string)
                value =
                    QV4::Value::fromHeapObject(static_cast<QV4::Heap::StringObject*>(found)->string.get());
            else
                return open(found, kind == kinds_.array, depth);
        }
        if (value.isString()) {
            qint64 characters = 0;
            return quoted(static_cast<const QV4::Heap::String*>(value.heapObject()), characters) &&
                   charge(characters);
        }
        if (value.isInteger())
            return charge(digitsOf(value.integerValue()));
        if (value.isNumber())
            return charge(numberCharacters);
        // null, true, false, or what is left out or written null: undefined, a symbol.
        return charge(5);
    }

    bool open(Object* container, bool array, std::size_t depth)
    {
        if (open_.size() >= deepest)
            return false;
        for (const Open& outer : open_)
            if (outer.object == container)
                return false; // a cycle: the engine's TypeError is the counting path's to give
        // The brackets, and with a gap the line break and indent before the closing one.
        if (!charge(2 + (gap_ ? 1 + qint64(depth) * gap_ : 0)))
            return false;
        const QV4::Value holder = QV4::Value::fromHeapObject(container);
        Open opened{container};
        if (array) {
            const qint64 length = container->internalClass->vtable->getLength(object(holder));
            if (length < 0 || length > std::numeric_limits<uint>::max())
                return false;
            opened.length = uint(length);
        } else {
            QV4::Value target = QV4::Value::undefinedValue();
            opened.keys.reset(container->internalClass->vtable->ownPropertyKeys(object(holder), &target));
            if (!opened.keys)
                return false;
        }
        open_.push_back(std::move(opened));
        return true;
    }

    const Kinds& kinds_;
    std::vector<const VTable*> prototypes_;
    const QV4::PropertyKey toJson_;
    const qint64 room_;
    const qint64 gap_;
    qint64 bytes_ = 0;
    QV4::Heap::InternalClass* clean_ = nullptr;
    const std::vector<DateMethod> dateMethods_;
    QV4::Heap::InternalClass* cleanDate_ = nullptr;
    qint64 dates_ = 0;
    std::vector<Open> open_;
};

// The gap as the engine takes it from space: a number's or text's wrapper for what it wraps, a number of
// spaces up to ten, the first ten characters of a text. Here only its length counts, at most ten.
bool gapOf(const Kinds& kinds, const QV4::Value& space, qint64& gap)
{
    QV4::Value value = space;
    if (value.isObject()) {
        auto* found = static_cast<Object*>(value.heapObject());
        const VTable* kind = found->internalClass->vtable;
        if (kind == kinds.number)
            value = QV4::Value::fromDouble(static_cast<QV4::Heap::NumberObject*>(found)->value);
        else if (kind == kinds.string)
            value = QV4::Value::fromHeapObject(static_cast<QV4::Heap::StringObject*>(found)->string.get());
        else if (kind == kinds.boolean || kind == kinds.object || kind == kinds.array)
            return (gap = 0, true);
        else
            return false;
    }
    if (value.isNumber()) {
        const double number = value.isInteger() ? value.integerValue() : value.doubleValue();
        gap = !std::isfinite(number) || number >= 10 ? 10 : number >= 1 ? qint64(number) : 0;
    } else if (value.isString())
        gap = qMin<qint64>(static_cast<const QV4::Heap::String*>(value.heapObject())->length(), 10);
    else
        gap = 0;
    return true;
}

QV4::ReturnedValue writtenLength(const QV4::FunctionObject* called, const QV4::Value*,
                                 const QV4::Value* given, int count)
{
    if (count < 1 || !given[0].isString())
        return called->engine()->throwTypeError();
    return QV4::Encode(double(quotedLength(given[0].toQString())));
}

// 1 for the wrapper of a number, 2 of a text, 3 of a truth value, by what the object is whatever its
// prototype; 0 for anything else.
QV4::ReturnedValue wrapperKind(const QV4::FunctionObject* called, const QV4::Value*, const QV4::Value* given,
                               int count)
{
    if (count < 1 || !given[0].isObject())
        return QV4::Encode(0);
    const Kinds& kinds = kindsOf(called->engine());
    const VTable* kind = static_cast<const Object*>(given[0].heapObject())->internalClass->vtable;
    return QV4::Encode(kind == kinds.number ? 1 : kind == kinds.string ? 2 : kind == kinds.boolean ? 3 : 0);
}

} // namespace

bool jsonFitsBare(QJSEngine& engine, const QJSValue& value, const QJSValue& space, qint64 room,
                  const QJSValue& dateMethods)
{
    QV4::ExecutionEngine* const v4 = engine.handle();
    QV4::Scope scope(v4);
    const QV4::ScopedValue root(scope, QJSValuePrivate::convertToReturnedValue(v4, value));
    const QV4::ScopedValue spacing(scope, QJSValuePrivate::convertToReturnedValue(v4, space));
    const QV4::ScopedString toJson(scope, v4->newIdentifier(QStringLiteral("toJSON")));
    qint64 gap = 0;
    if (!gapOf(kindsOf(v4), spacing, gap))
        return false;
    // The four are held by the caller, and so by the engine, while the walk runs.
    std::vector<DateMethod> methods;
    const QV4::ScopedValue own(scope, QJSValuePrivate::convertToReturnedValue(v4, dateMethods));
    const QV4::ScopedObject list(scope, own);
    const QV4::ScopedString toIso(scope, v4->newIdentifier(QStringLiteral("toISOString")));
    const QV4::PropertyKey keys[] = {toJson->toPropertyKey(), v4->symbol_toPrimitive()->toPropertyKey(),
                                     v4->id_valueOf()->toPropertyKey(), toIso->toPropertyKey()};
    if (list && list->as<QV4::ArrayObject>() && list->getLength() == qint64(std::size(keys))) {
        for (uint at = 0; at < std::size(keys); ++at) {
            const QV4::Heap::ArrayData* elements = list->d()->arrayData;
            const QV4::Value method =
                elements ? QV4::Value::fromReturnedValue(elements->get(at)) : QV4::Value::undefinedValue();
            if (!method.as<QV4::FunctionObject>()) {
                methods.clear();
                break;
            }
            methods.push_back({keys[at], method.heapObject()});
        }
    }
    return Walk(v4, toJson->toPropertyKey(), room, gap, std::move(methods)).fits(root);
}

QJSValue jsonTextMeasurer(QJSEngine& engine)
{
    return builtInFunction(engine, QStringLiteral("writtenLength"), writtenLength, 1);
}

QJSValue wrapperTeller(QJSEngine& engine)
{
    return builtInFunction(engine, QStringLiteral("wrapperKind"), wrapperKind, 1);
}

JsonUnseen jsonUnseen(QJSEngine& engine, const QJSValue& value)
{
    QV4::ExecutionEngine* const v4 = engine.handle();
    QV4::Scope scope(v4);
    const QV4::ScopedValue given(scope, QJSValuePrivate::convertToReturnedValue(v4, value));
    if (!given->isObject())
        return {};
    auto* found = static_cast<Object*>(given->heapObject());
    const Kinds& kinds = kindsOf(v4);
    const VTable* kind = found->internalClass->vtable;
    if (kind == kinds.string)
        return {quotedLength(static_cast<QV4::Heap::StringObject*>(found)->string->toQString()), 0};
    if (kind == kinds.number || kind == kinds.boolean)
        return {numberCharacters, 0};
    if (!given->as<QV4::ArrayObject>())
        return {};
    // An array's length is its own, read without calling anything; its elements are all in its array data.
    const qint64 length = found->internalClass->vtable->getLength(object(*given.ptr));
    qint64 present = 0;
    if (const QV4::Heap::ArrayData* elements = found->arrayData) {
        if (elements->isSparse()) {
            present = static_cast<const QV4::Heap::SparseArrayData*>(elements)->sparse->nEntries();
        } else {
            const auto* simple = static_cast<const QV4::Heap::SimpleArrayData*>(elements);
            for (uint at = 0, end = uint(qMin<qint64>(simple->values.size, length)); at < end; ++at)
                present += !simple->data(at).isEmpty();
        }
    }
    return {0, qMax<qint64>(length - present, 0)};
}

} // namespace semox
