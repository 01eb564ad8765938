// Values between C++ and a script.

#include "platform/script/script.h"
#include "platform/script/watchdog.h"

#include <QDateTime>
#include <QJSEngine>
#include <QJSValueIterator>
#include <cmath>

namespace semox {
namespace {

// A double holds 15 decimal digits truly; what lies beyond them is noise, as in 0.1 + 0.2.
Decimal toDecimal(double number)
{
    constexpr int trueDigits = 15;
    constexpr int mostDecimals = 9;
    // Negated so that NaN, which fails every comparison, is refused along with the infinities; the
    // bound also keeps the cast to qint64 in range.
    if (!(std::abs(number) < 1e18))
        throw Failure(QString("%1 不是可用的數值").arg(number));
    const int wholeDigits = QString::number(static_cast<qint64>(std::abs(number))).size();
    // Whole and decimal digits share the 15: 1234567.891 has 7 whole digits and gets 8 decimals.
    // 0.1 + 0.2 gets the cap of 9, so 300000000 units, which the loop trims to 3 with one decimal.
    // From 15 whole digits on, no decimals are left.
    int decimals = std::clamp(trueDigits - wholeDigits, 0, mostDecimals);
    qint64 units = QString::number(number, 'f', decimals).remove('.').toLongLong();
    for (; decimals > 0 && units % 10 == 0; --decimals)
        units /= 10;
    return Decimal::fromScaled(units, decimals);
}

bool isNothing(const QJSValue& value)
{
    return value.isNull() || value.isUndefined();
}

// Null counts as a date because toJs writes an empty date as null; undefined falls through to
// text.
Field fieldFor(const QString& name, const QJSValue& sample)
{
    if (sample.isNumber())
        return Field::amount(name);
    if (sample.isDate() || sample.isNull())
        return Field::date(name);
    return sample.isBool() ? Field::logical(name) : Field::text(name);
}

// Columns stand in the order in which the rows first show them, and rows may differ in their
// properties. A known field keeps its definition, but one that no row has is left out. For a new
// name, the first row that has it sets the type.
Schema columnsOf(const QJSValueList& rows, const Schema& known)
{
    Schema columns;
    for (const QJSValue& row : rows)
        for (QJSValueIterator cell(row); cell.next();)
            if (const QString name = cell.name(); !columns.has(name))
                columns = columns.plus({known.has(name) ? known[name] : fieldFor(name, cell.value())});
    return columns;
}

} // namespace

QJSValue Script::toJs(const Value& value)
{
    if (value.isNumber())
        return value.number().toString().toDouble();
    if (value.isLogical())
        return value.logical();
    // The day starts in local time, and toValue goes back to local time before it takes the date,
    // so the day survives the round trip.
    if (value.isDate())
        return value.isEmpty() ? QJSValue(QJSValue::NullValue)
                               : engine().toScriptValue(value.date().startOfDay());
    if (value.isBytes())
        return engine().toScriptValue(value.bytes());
    return value.text();
}

QJSValue Script::toJs(const Values& values)
{
    ScriptObject object = newObject();
    for (const auto& [name, value] : values)
        object.set(name, value);
    return object.js();
}

QJSValue Script::toJs(const std::vector<Values>& rows)
{
    QJSValue array = engine().newArray(rows.size());
    for (quint32 row = 0; row < rows.size(); ++row)
        array.setProperty(row, toJs(rows[row]));
    return array;
}

QJSValue Script::toJs(const Record& record)
{
    ScriptObject object = newObject();
    for (int index = 0; index < record.schema().size(); ++index)
        object.set(record.schema().at(index).name, record.at(index));
    return object.js();
}

QJSValue Script::toJs(const Table& rows)
{
    QJSValue array = engine().newArray(rows.size());
    for (int row = 0; row < rows.size(); ++row)
        array.setProperty(row, toJs(rows[row]));
    return array;
}

QJSValue Script::toJs(const QStringList& texts)
{
    QJSValue array = engine().newArray(texts.size());
    for (int index = 0; index < texts.size(); ++index)
        array.setProperty(index, texts[index]);
    return array;
}

QJSValue Script::toJs(const ScriptObject& object)
{
    return object.js();
}

Value Script::toValue(const QJSValue& value)
{
    // Reading a property or calling toString can run the script's own code. toTable, toRecord and
    // toValue each hold a ScriptRunning, so these nest.
    const ScriptRunning running;
    if (isNothing(value))
        return {};
    if (value.isNumber())
        return toDecimal(value.toNumber());
    if (value.isBool())
        return value.toBool();
    if (value.isDate())
        return value.toDateTime().toLocalTime().date();
    // Any object with a byteLength is taken as bytes, like the ArrayBuffer that toJs makes of
    // them; remaining objects become their toString text.
    if (value.isObject() && value.hasProperty("byteLength"))
        return Value(value.toVariant().toByteArray());
    return value.toString();
}

Values Script::toValues(const QJSValue& object)
{
    const ScriptRunning running;
    Values values;
    for (QJSValueIterator property(object); property.next();)
        values[property.name()] = toValue(property.value());
    return values;
}

// Properties outside the schema are dropped; null or undefined leaves the field as the new Record
// has it.
Record Script::toRecord(const QJSValue& object, const Schema& schema)
{
    const ScriptRunning running;
    Record record(schema);
    for (QJSValueIterator cell(object); cell.next();)
        if (schema.has(cell.name()) && !isNothing(cell.value()))
            record.set(cell.name(), toValue(cell.value()));
    return record;
}

Table Script::toTable(const QJSValue& array, const Schema& known)
{
    const ScriptRunning running;
    const QJSValueList rows = toList(array);
    // An empty array, or a value that is no array, yields no rows and so a table with the known
    // columns.
    Table table(rows.isEmpty() ? known : columnsOf(rows, known));
    for (const QJSValue& row : rows)
        table.adopt(toRecord(row, table.schema()));
    return table;
}

QJSValueList Script::toList(const QJSValue& array)
{
    const ScriptRunning running;
    QJSValueList items;
    // A hole in the array comes out as undefined, so later items keep their positions.
    const int length = array.isArray() ? array.property("length").toInt() : 0;
    for (int index = 0; index < length; ++index)
        items << array.property(index);
    return items;
}

} // namespace semox
