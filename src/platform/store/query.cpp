/*
 * Builds a selection step by step and then reads, sums, changes or deletes the rows it covers. The
 * building methods alter the query itself and return it, so calls can be chained, and they run no
 * statement on the rows. The const methods at the end turn the collected Selection into SQL and
 * run it on the store's connection. Updates and deletions both pass through change(), which checks
 * that the source may be written.
 */
#include "platform/store/query.h"

#include "platform/store/row_writer.h"

namespace semox {
namespace {

template <typename Visitor>
void read(Store& store, const Selection& selection, const Schema& schema, Visitor visit)
{
    // The id is selected after the schema's own columns: with three fields they are columns 0 to 2
    // and the id is column 3.
    const int idColumn = schema.size();
    Statement statement(store.connection(), selection.ordered(selection.columnList(schema) + ", t._id"));
    while (statement.next())
        visit(statement.record(schema, statement.integer(idColumn)));
}

} // namespace

Query::Query(Store& store, const ViewDef& view, std::optional<Value> parameter)
    : store_(&store), selection_(store.catalogue(), view, parameter), source_(view.name), writes_(view.writes)
{
}

// The six comparisons end here, and between() through two of them, so a rule for comparing belongs
// in Selection and not in the single methods.
Query& Query::compare(Name field, Comparison comparison, const Value& value)
{
    selection_.compare(field, comparison, value);
    return *this;
}

Query& Query::equal(Name field, const Value& value)
{
    return compare(field, Comparison::Equal, value);
}

Query& Query::notEqual(Name field, const Value& value)
{
    return compare(field, Comparison::NotEqual, value);
}

Query& Query::below(Name field, const Value& value)
{
    return compare(field, Comparison::Below, value);
}

Query& Query::above(Name field, const Value& value)
{
    return compare(field, Comparison::Above, value);
}

Query& Query::atLeast(Name field, const Value& value)
{
    return compare(field, Comparison::AtLeast, value);
}

Query& Query::atMost(Name field, const Value& value)
{
    return compare(field, Comparison::AtMost, value);
}

Query& Query::between(Name field, const Value& from, const Value& to)
{
    // Both ends belong to the range.
    return atLeast(field, from).atMost(field, to);
}

Query& Query::equalIfGiven(Name field, const Value& value)
{
    return value.isEmpty() ? *this : equal(field, value);
}

Query& Query::oneOf(Name field, const std::vector<Value>& values)
{
    selection_.oneOf(field, values);
    return *this;
}

Query& Query::startsWith(Name field, const QString& text)
{
    selection_.startsWith(field, text);
    return *this;
}

Query& Query::like(Name field, const QString& pattern)
{
    selection_.like(field, pattern);
    return *this;
}

Query& Query::withId(qint64 id)
{
    return where("t._id = ?", {id});
}

// As one list, since SQLite limits the number of bound values.
Query& Query::withIds(const QList<qint64>& ids)
{
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << QString::number(id);
    // The ids 4 and 9 are bound as the one text "[4,9]". An empty list gives "[]", which selects
    // no row.
    return where("t._id IN (SELECT value FROM json_each(?))", {QString("[%1]").arg(numbers.join(u','))});
}

Query& Query::where(const QString& sql, const std::vector<Value>& bound)
{
    selection_.require({sql, bound});
    return *this;
}

Query& Query::columns(const QStringList& fields)
{
    selection_.setColumns(fields);
    return *this;
}

Query& Query::join(const Join& join)
{
    selection_.join(join);
    return *this;
}

Query& Query::orderBy(const QStringList& fields)
{
    selection_.setOrder(fields);
    return *this;
}

Query& Query::limit(int rows)
{
    selection_.limit(rows);
    return *this;
}

Schema Query::schema() const
{
    return selection_.schema();
}

Table Query::rows() const
{
    Table rows(schema());
    read(*store_, selection_, rows.schema(), [&](Record row) { rows.adopt(std::move(row)); });
    return rows;
}

void Query::forEach(const std::function<void(const Record&)>& visit) const
{
    // Passes the visitor by reference instead of copying it. The statement is still open while the
    // visitor runs.
    read(*store_, selection_, schema(), std::cref(visit));
}

std::optional<Record> Query::first() const
{
    // limit() changes the query it is called on, so a copy takes it and this one can be used
    // again.
    Table found = Query(*this).limit(1).rows();
    if (found.empty())
        return std::nullopt;
    return std::move(found[0]);
}

bool Query::exists() const
{
    // Whether a first row comes is the whole answer, so no columns are read and nothing is sorted.
    return Statement(store_->connection(), selection_.unordered("1")).next();
}

int Query::count() const
{
    Statement statement(store_->connection(), selection_.unordered("count(*)"));
    // count(*) without groups gives exactly one row, even when nothing is selected.
    statement.next();
    return static_cast<int>(statement.integer(0));
}

Decimal Query::sum(Name field) const
{
    // Without keys totals() has no GROUP BY and so returns one row for any selection, which makes
    // front() valid.
    return totals({}, {field.toString()}).front().at(0).number();
}

Value Query::lowest(Name field) const
{
    return extreme(field, false);
}

Value Query::highest(Name field) const
{
    return extreme(field, true);
}

// The best ASCII text stands at an end of the plain index. The other texts are few, and have their own.
Value Query::extreme(Name field, bool highest) const
{
    const auto [type, column] = selection_.column(field);
    const Sql all = selection_.unordered(column + " AS candidate");
    // Continues the text of `all` with AND, so that text has to end inside its WHERE clause. The
    // test "1" lets every row pass.
    const auto best = [&](const QString& test, const QString& sorted) {
        return all + Sql{" AND " + test + " ORDER BY " + sorted + (highest ? " DESC" : "") + " LIMIT 1"};
    };

    Sql sql = best("1", column);
    // When the field sorts differently from its plain column, the ASCII texts and the others each
    // give at most one candidate, and the outer min or max chooses between the two by Big5. The
    // candidates sit in subqueries of their own because SQLite takes no ORDER BY or LIMIT directly
    // before UNION ALL.
    if (const QString collated = selection_.collated(type, column); collated != column) {
        sql = Sql{QString("SELECT %1(candidate COLLATE big5) FROM (SELECT * FROM (")
                      .arg(highest ? "max" : "min")} +
              best("NOT (" + hasNonAscii(column) + ")", column) + Sql{") UNION ALL SELECT * FROM ("} +
              best(hasNonAscii(column), collated) + Sql{"))"};
    }
    const Table found = store_->select({type}, sql.text, sql.bound);
    return found.empty() ? type.empty() : found.front().at(0);
}

Table Query::totals(const QStringList& keys, const QStringList& summed) const
{
    std::vector<Field> fields;
    QStringList results, groups, order;
    for (const QString& key : keys) {
        const auto [field, column] = selection_.column(key);
        fields.push_back(field);
        results << column;
        // Groups are named by position, counted from 1 after the column is added. Two keys and one
        // sum give "GROUP BY 1, 2", with the sum as third result, so the keys must stay in front
        // of the sums.
        groups << QString::number(results.size());
        order << selection_.collated(field, groups.last());
    }
    for (const QString& name : summed) {
        const auto [field, column] = selection_.column(name);
        // A total can need more digits than any single value of the field.
        fields.push_back(field.widenedForSums());
        results << "sum(" + column + ")";
    }

    Sql sql = selection_.unordered(results.join(", "));
    if (!keys.isEmpty())
        sql.text += " GROUP BY " + groups.join(", ") + " ORDER BY " + order.join(", ");
    return store_->select(fields, sql.text, sql.bound);
}

int Query::update(const Assignments& values) const
{
    // SET with nothing after it would not be valid SQL.
    if (values.empty())
        return count();
    QStringList settings;
    std::vector<Value> bound;
    for (const auto& [name, value] : values) {
        const Field& field = selection_.table().fields[name];
        settings << quotedName(field.name) + " = ?";
        // Bound in the order of the settings; the filter's values follow, since change() appends
        // the filter after SET.
        bound.push_back(storedValue(field, value));
    }
    return change({"UPDATE " + selection_.aliasedTable() + " SET " + settings.join(", "), bound});
}

int Query::remove() const
{
    return change({"DELETE FROM " + selection_.aliasedTable()});
}

int Query::change(Sql statement) const
{
    requireWritable(source_, writes_);
    // The filter restricts the statement to the selected rows; without it the whole table would be
    // changed or emptied.
    return store_->connection().run(statement += selection_.filter());
}

} // namespace semox
