/*
 * Turns short calls with blank-separated names into table and view definitions. Runs of fields are
 * flattened into one list, and a note fills its definition call by call, returning itself so that
 * calls can be chained. In a view, where() adds a condition, while the other calls replace what
 * was set before; that is how a catalogue adjusts a preset.
 */
#include "database/catalogue/notation.h"

namespace semox::notation {
namespace {

Fields each(const QString& names, Field::Type type, int width = Field::unlimited, int decimals = 0)
{
    Fields fields;
    for (const QString& name : words(names))
        fields.list.push_back({name, type, width, decimals});
    return fields;
}

} // namespace

QStringList words(const QString& names)
{
    // Skipping empty parts makes doubled blanks harmless and turns an empty string into no names
    // at all.
    return names.split(' ', Qt::SkipEmptyParts);
}

// Counts from 1, and a count of 0 gives an empty string. No digit may follow %1 in the pattern, as
// arg() would read %10 as marker 10.
QString numbered(const QString& pattern, int count)
{
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names << pattern.arg(number);
    return names.join(' ');
}

Fields C(const QString& names, int width)
{
    return each(names, Field::Type::Text, width);
}

Fields N(const QString& names, int width, int decimals)
{
    return each(names, Field::Type::Number, width, decimals);
}

Fields I(const QString& names)
{
    return each(names, Field::Type::Integer);
}

Fields D(const QString& names)
{
    return each(names, Field::Type::Date);
}

Fields L(const QString& names)
{
    return each(names, Field::Type::Logical);
}

Fields M(const QString& names)
{
    return each(names, Field::Type::Memo);
}

Fields G(const QString& names)
{
    return each(names, Field::Type::Picture);
}

Fields::Fields(std::initializer_list<Fields> runs)
{
    for (const Fields& run : runs)
        list.insert(list.end(), run.list.begin(), run.list.end());
}

TableNote::TableNote(const QString& name, const Fields& fields)
{
    table_.name = name;
    table_.fields = fields.list;
}

TableNote& TableNote::tag(const QString& name, const QString& fields)
{
    table_.tags.push_back({name, words(fields), false});
    return *this;
}

TableNote& TableNote::primaryKey(const QString& name, const QString& fields)
{
    table_.tags.push_back({name, words(fields), true});
    return *this;
}

TableNote& TableNote::index(const QString& fields)
{
    table_.indexes.push_back(words(fields));
    return *this;
}

ViewNote::ViewNote(const QString& name, bool writes)
{
    view_.name = name;
    // PAYITEMA_TV1 gives PAYITEMA; a name without an underscore is taken whole.
    view_.table = name.section('_', 0, 0);
    view_.writes = writes;
}

ViewNote& ViewNote::over(const QString& table)
{
    view_.table = table;
    return *this;
}

ViewNote& ViewNote::only(const QString& columns)
{
    view_.columns = words(columns);
    return *this;
}

ViewNote& ViewNote::joining(const QString& table, const QString& on, const QString& columns)
{
    // A view holds a single join, so withEmployeeName() and joining() on the same view displace
    // each other.
    view_.join = Join{table, on, words(columns), {}};
    return *this;
}

ViewNote& ViewNote::where(const QString& field, Condition::Test test, std::vector<Value> values)
{
    view_.filter.push_back({field, test, std::move(values)});
    return *this;
}

ViewNote& ViewNote::orderedBy(const QString& fields)
{
    view_.order = words(fields);
    return *this;
}

ViewNote& ViewNote::keyedBy(const QString& fields)
{
    view_.keys = words(fields);
    return *this;
}

ViewNote& ViewNote::neverWriting(const QString& fields)
{
    view_.unwritten = words(fields);
    return *this;
}

ViewNote editable(const QString& name, const QString& key)
{
    return ViewNote(name, true).orderedBy(key).keyedBy(key);
}

// lines("SAITEM_V", "salesno", "sitemno") is ordered and keyed by salesno and sitemno, and
// filtered on salesno. The condition carries no value, only the field and the test.
ViewNote lines(const QString& name, const QString& headerKey, const QString& lineKey)
{
    return editable(name, headerKey + ' ' + lineKey).where(headerKey, Condition::Test::Equal);
}

// Sets no keys. A where() chained on afterwards, as for SALES_SV, narrows the rows further and
// leaves the start condition first.
ViewNote picker(const QString& name, const QString& key, Condition::Test test)
{
    return ViewNote(name, false).where(key, test).orderedBy(key);
}

} // namespace semox::notation
