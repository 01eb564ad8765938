// A selection from one table or view, said in field names and values:
//
//     store.from("CASHI").within("datadate", period).join({"COSTI", "itemno", {"itemname"}})
//         .orderBy({"datadate", "tradeno"}).rows()
//
// Texts compare and sort by Big5. The stored order is the last term of every order.
#pragma once

#include "platform/store/selection.h"
#include "platform/values/table.h"

namespace semox {

class Store;

class Query {
public:
    Query(Store& store, const ViewDef& view, std::optional<Value> parameter);

    Query& equal(Name field, const Value& value);
    Query& notEqual(Name field, const Value& value);
    Query& below(Name field, const Value& value);
    Query& above(Name field, const Value& value);
    Query& atLeast(Name field, const Value& value); // a blank text passes every row
    Query& atMost(Name field, const Value& value);
    Query& between(Name field, const Value& from, const Value& to);
    Query& within(Name field, const Period& period) { return between(field, period.from, period.to); }
    Query& within(Name field, const CodeRange& range) { return between(field, range.from, range.to); }
    // A blank or zero value stands for "all" and adds no test.
    Query& equalIfGiven(Name field, const Value& value);
    Query& oneOf(Name field, const std::vector<Value>& values);
    Query& startsWith(Name field, const QString& text);
    // '%' stands for any run of characters and '_' for one. Letter case counts.
    Query& like(Name field, const QString& pattern);
    Query& withId(qint64 id);
    Query& withIds(const QList<qint64>& ids);
    // A test in SQL; the queried table is called t there, and values are bound as Store::select says.
    Query& where(const QString& sql, const std::vector<Value>& bound = {});

    // Only these columns, instead of all; joined ones are added to them.
    Query& columns(const QStringList& fields);
    // Adds columns of the first row of another table with the same code. "salesname as handler" renames.
    // Tests and orders can name a joined column.
    Query& join(const Join& join);
    // Replaces a view's own order. "datadate desc" descends.
    Query& orderBy(const QStringList& fields);
    Query& limit(int rows);

    Schema schema() const;
    Table rows() const;
    // Row by row, for more rows than should be held at once. The visitor shows no dialog, and
    // writes only inside a Transaction that was begun before.
    void forEach(const std::function<void(const Record&)>& visit) const;
    std::optional<Record> first() const;
    bool exists() const;
    int count() const;
    Decimal sum(Name field) const;
    // The field's empty value when there is no row.
    Value lowest(Name field) const;
    Value highest(Name field) const;
    // One row for each combination of the keys, in key order: the keys, then the sums.
    Table totals(const QStringList& keys, const QStringList& summed) const;

    // These write to the table of the selected rows and return how many there were.
    int update(const Assignments& values) const;
    int remove() const;

private:
    Query& compare(Name field, Comparison comparison, const Value& value);
    Value extreme(Name field, bool highest) const;
    int change(Sql statement) const;

    Store* store_;
    Selection selection_;
    QString source_;
    bool writes_;
};

} // namespace semox
