// Rows in memory: what a query returns, a grid shows and a report prints.
#pragma once

#include "platform/values/record.h"

#include <QHash>
#include <functional>

namespace semox {

class Table {
public:
    using Test = std::function<bool(const Record&)>;

    Table() = default;
    explicit Table(Schema schema) : schema_(std::move(schema)) {}

    const Schema& schema() const { return schema_; }
    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    Record& operator[](int row) { return rows_[row]; }
    const Record& operator[](int row) const { return rows_[row]; }
    const Record& front() const { return rows_.front(); }
    const Record& back() const { return rows_.back(); }

    // A new row, empty but for the values given. Adding rows invalidates references to the others.
    Record& append(const Assignments& values = {});
    // A new row (id 0) with the fields that the other record shares by name.
    Record& appendCopy(const Record& other);
    // A row that already has this table's schema, with its id.
    Record& adopt(Record row);
    Record& insert(int before);
    void remove(int row);
    void removeIf(const Test& test);
    void clear() { rows_.clear(); }

    // A further column, empty or computed from each row.
    void addField(Field field, const std::function<Value(const Record&)>& compute = {});
    void addFields(const std::vector<Field>& fields);
    // Gives every row these values.
    void setAll(const Assignments& values);
    // Numbers the rows 1 to n.
    void renumber(Name field = "line_no");
    // Ascending and stable.
    void sortBy(const QStringList& fields);

    int find(Name field, const Value& value) const; // the first such row, or -1
    Decimal sum(Name field) const;
    Decimal roundedSum(Name field, int decimals) const; // each value rounded first
    Table where(const Test& test) const;
    // One table for each distinct combination of the keys, in key order; rows keep their order.
    std::vector<Table> groups(const QStringList& keys) const;
    // One row for each such group: its first row, with the summed fields (made wide enough) added up.
    Table totals(const QStringList& keys, const QStringList& summed) const;
    // The first row of each code.
    QHash<QString, Record> indexBy(Name field) const;

private:
    Schema schema_;
    std::vector<Record> rows_;
};

} // namespace semox
