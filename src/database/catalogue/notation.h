// The shorthand in which the catalogues are written. Wherever it takes several names, blanks part them.
#pragma once

#include "platform/store/catalogue.h"

namespace semox::notation {

// A run of fields; a list of runs is one too.
struct Fields {
    Fields() = default;
    Fields(std::initializer_list<Fields> runs);

    std::vector<Field> list;
};

QStringList words(const QString& names);
// numbered("ud%1day", 6) names ud1day to ud6day.
QString numbered(const QString& pattern, int count);

Fields C(const QString& names, int width);                   // text
Fields N(const QString& names, int width, int decimals = 0); // number
Fields I(const QString& names);                              // integer
Fields D(const QString& names);                              // date
Fields L(const QString& names);                              // logical
Fields M(const QString& names);                              // memo
Fields G(const QString& names);                              // picture

class TableNote {
public:
    TableNote(const QString& name, const Fields& fields);

    TableNote& tag(const QString& name, const QString& fields);
    TableNote& primaryKey(const QString& name, const QString& fields);
    TableNote& index(const QString& fields);

    operator TableDef() const { return table_; }

private:
    TableDef table_;
};

inline TableNote table(const QString& name, const Fields& fields)
{
    return {name, fields};
}

// A view reads the table that its name begins with, unless over() names another.
class ViewNote {
public:
    ViewNote(const QString& name, bool writes);

    ViewNote& over(const QString& table);
    ViewNote& only(const QString& columns);
    ViewNote& joining(const QString& table, const QString& on, const QString& columns);
    ViewNote& withEmployeeName() { return joining("SALES", "salesno", "salesname"); }
    ViewNote& where(const QString& field, Condition::Test test, std::vector<Value> values = {});
    ViewNote& orderedBy(const QString& fields);
    ViewNote& keyedBy(const QString& fields);
    ViewNote& neverWriting(const QString& fields);

    operator ViewDef() const { return view_; }

private:
    ViewDef view_;
};

// The whole table, ordered and identified by the key.
ViewNote editable(const QString& name, const QString& key);
// The lines of one header, ordered and identified by the header's key and their own.
ViewNote lines(const QString& name, const QString& headerKey, const QString& lineKey = "line_no");
// The rows from a start key on, in key order. It never writes.
ViewNote picker(const QString& name, const QString& key, Condition::Test test = Condition::Test::AtOrAfter);

// Tables that belong together, and the views over them.
struct Subject {
    std::vector<TableDef> tables;
    std::vector<ViewDef> views;
};

} // namespace semox::notation
