/*
 * A table keeps its rows under one schema, and each operation resolves field names to indexes once
 * before it walks the rows. Added columns therefore have to reach the schema and every row
 * together. Sorting, grouping and totalling share one key comparison, built on the ordering of
 * values, so they agree on which rows belong together.
 */
#include "platform/values/table.h"

#include <algorithm>

namespace semox {
namespace {

std::vector<int> indexesOf(const Schema& schema, const QStringList& fields)
{
    std::vector<int> indexes;
    for (const QString& field : fields)
        indexes.push_back(schema.indexOf(field));
    return indexes;
}

// Compares key by key, and the first difference decides. With no keys all rows count as equal:
// sorting changes nothing, and grouping puts all rows into one group.
class KeyOrder {
public:
    KeyOrder(const Schema& schema, const QStringList& keys) : keys_(indexesOf(schema, keys)) {}

    bool operator()(const Record& a, const Record& b) const
    {
        for (const int key : keys_) {
            if (const auto order = a.at(key) <=> b.at(key); order != 0)
                return order < 0;
        }
        return false;
    }

private:
    std::vector<int> keys_;
};

// The keys refer to rows and do not copy them, so the rows must neither move nor change while such
// a map lives. Each key is the first row met of its group.
template <typename Group>
using ByKey = std::map<std::reference_wrapper<const Record>, Group, KeyOrder>;

} // namespace

Record& Table::append(const Assignments& values)
{
    Record row(schema_);
    return adopt(std::move(row.set(values)));
}

Record& Table::appendCopy(const Record& other)
{
    Record row(schema_);
    return adopt(std::move(row.take(other)));
}

Record& Table::adopt(Record row)
{
    return rows_.emplace_back(std::move(row));
}

// A position from 0 to size(); size() itself adds the row at the end.
Record& Table::insert(int before)
{
    return *rows_.emplace(rows_.begin() + before, schema_);
}

void Table::remove(int row)
{
    rows_.erase(rows_.begin() + row);
}

void Table::removeIf(const Test& test)
{
    std::erase_if(rows_, test);
}

void Table::addField(Field field, const std::function<Value(const Record&)>& compute)
{
    // Taken before the column is added, this is the index that the new column will have. The
    // compute function sees each row already widened, with the new field still empty.
    const int index = schema_.size();
    addFields({std::move(field)});
    if (compute) {
        for (Record& row : rows_)
            row.setAt(index, compute(row));
    }
}

void Table::addFields(const std::vector<Field>& fields)
{
    // All names are checked against the schema before anything changes, so a clash leaves the
    // table as it was.
    for (const Field& field : fields) {
        if (schema_.has(field.name))
            throw Failure(QString("欄位 %1 重複").arg(field.name));
    }
    schema_ = schema_.plus(fields);
    for (Record& row : rows_)
        row.widen(schema_);
}

void Table::setAll(const Assignments& values)
{
    for (const auto& [field, value] : values) {
        const int index = schema_.indexOf(field);
        for (Record& row : rows_)
            row.setAt(index, value);
    }
}

void Table::renumber(Name field)
{
    const int index = schema_.indexOf(field);
    int number = 0;
    for (Record& row : rows_)
        row.setAt(index, ++number);
}

void Table::sortBy(const QStringList& fields)
{
    // An unknown field throws here, before any row has moved. The sort gets a reference because it
    // copies its comparator freely, and each copy would duplicate the key list.
    const KeyOrder order(schema_, fields);
    std::stable_sort(rows_.begin(), rows_.end(), std::cref(order));
}

int Table::find(Name field, const Value& value) const
{
    const int index = schema_.indexOf(field);
    // Values of different kinds never match: the number 5 does not find the text "5".
    const auto found = std::ranges::find_if(rows_, [&](const Record& row) { return row.at(index) == value; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

Decimal Table::sum(Name field) const
{
    const int index = schema_.indexOf(field);
    Decimal total;
    for (const Record& row : rows_)
        total += row.at(index).number();
    return total;
}

Decimal Table::roundedSum(Name field, int decimals) const
{
    const int index = schema_.indexOf(field);
    Decimal total;
    // With no decimals, 1.4 and 1.4 give 1 + 1 = 2 here, whereas sum gives 2.8. This is the total
    // that agrees with a column printed in rounded form.
    for (const Record& row : rows_)
        total += row.at(index).number().rounded(decimals);
    return total;
}

Table Table::where(const Test& test) const
{
    Table kept(schema_);
    std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(kept.rows_), std::cref(test));
    return kept;
}

std::vector<Table> Table::groups(const QStringList& keys) const
{
    ByKey<Table> byKey(KeyOrder(schema_, keys));
    // The group's table is made only when its key is new. The rows are copied with their ids.
    for (const Record& row : rows_)
        byKey.try_emplace(row, schema_).first->second.adopt(row);

    std::vector<Table> groups;
    for (auto& [first, group] : byKey)
        groups.push_back(std::move(group));
    return groups;
}

Table Table::totals(const QStringList& keys, const QStringList& summed) const
{
    const std::vector<int> indexes = indexesOf(schema_, summed);
    ByKey<std::vector<Decimal>> byKey(KeyOrder(schema_, keys));
    for (const Record& row : rows_) {
        // One running sum for each summed field, in the order of indexes.
        std::vector<Decimal>& sums = byKey.try_emplace(row, indexes.size()).first->second;
        for (size_t i = 0; i < indexes.size(); ++i)
            sums[i] += row.at(indexes[i]).number();
    }

    std::vector<Field> fields = schema_.fields();
    // Widened before any total is stored, since setAt conforms to the field and a sum may need
    // more digits than a single value.
    for (const int index : indexes)
        fields[index] = fields[index].widenedForSums();
    Table totals{Schema(std::move(fields))};
    for (const auto& [first, sums] : byKey) {
        // Starts from the first row's values, so fields that are neither key nor summed show that
        // row's content, and the id is 0. Rows A 1, B 5, A 2 become A 3, B 5.
        Record& total = totals.adopt(Record(totals.schema_, first.get().values()));
        for (size_t i = 0; i < indexes.size(); ++i)
            total.setAt(indexes[i], sums[i]);
    }
    return totals;
}

QHash<QString, Record> Table::indexBy(Name field) const
{
    const int index = schema_.indexOf(field);
    QHash<QString, Record> byCode;
    byCode.reserve(size());
    for (const Record& row : rows_) {
        // QHash::insert would replace an earlier row of the same code, so the check keeps the
        // first.
        if (const QString code = row.at(index).text(); !byCode.contains(code))
            byCode.insert(code, row);
    }
    return byCode;
}

} // namespace semox
