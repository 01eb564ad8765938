/*
 * Builds SELECT statements and WHERE clauses piece by piece, keeping SQL text and bound values
 * together. The constructor takes over a view's join, columns, filter and order; later calls add
 * tests, joins, an order or a limit. Names are resolved through column(), which prefers joined
 * columns to the table's own, so a join has to come before the tests that use its columns. Tests
 * pile up in one clause, which ordered(), unordered() and filter() then put to use. The table goes
 * by the alias t throughout, and statements that use filter() must name it so too.
 */
#include "platform/store/selection.h"

#include "platform/store/store.h"

namespace semox {
namespace {

// Sorts after every character in a plain index.
const QString lastCharacter = QString::fromUtf8("\U0010FFFF");

QString tested(const QString& column, Comparison comparison)
{
    // Indexed by the enum's value, so the order here must stay that of Comparison.
    static const char* const operators[] = {" = ?", " <> ?", " < ?", " > ?", " >= ?", " <= ?"};
    return column + operators[static_cast<int>(comparison)];
}

bool isLowerBound(Comparison comparison)
{
    return comparison == Comparison::Above || comparison == Comparison::AtLeast;
}

bool isEquality(Comparison comparison)
{
    return comparison == Comparison::Equal || comparison == Comparison::NotEqual;
}

bool holdsText(const Field& field)
{
    return field.type == Field::Type::Text || field.type == Field::Type::Memo;
}

// A number in a field's smallest unit, rounded down.
struct Units {
    qint64 floor;
    bool exact;
};

Units unitsOf(const Field& field, Decimal number)
{
    using Limits = std::numeric_limits<qint64>;
    // With two decimals, 1.239 is cut to 1.23 and gives 123. For -1.239 the cut, -1.23, lies above
    // the number, so one is taken off -123 to give -124. Both are inexact.
    const Decimal cut = number.truncated(field.decimals);
    // A number too large for the field becomes the outermost integer on its side and counts as
    // inexact, so that comparisons with it still come out right.
    if (!Field::number({}, Field::unlimited, field.decimals).fits(cut))
        return {number.isNegative() ? Limits::min() : Limits::max(), false};
    return {cut.scaled(field.decimals) - (number < cut), number == cut};
}

// "name as other" gives both words, "name" the same one twice.
std::pair<QString, QString> nameAndAlias(const QString& column)
{
    const QStringList words = column.split(u' ', Qt::SkipEmptyParts);
    if (words.size() == 3 && sameName(words[1], "as"))
        return {words[0], words[2]};
    return {column, column};
}

} // namespace

Selection::Selection(const Catalogue& catalogue, const ViewDef& view, const std::optional<Value>& parameter,
                     Collation collation)
    : catalogue_(&catalogue), table_(&catalogue.table(view.table)), collation_(collation), order_(view.order)
{
    // The join comes first, because the conditions below may test its columns.
    if (view.join)
        join(*view.join);
    // Marks where the view's own joined columns end; schema() treats those that a query joins
    // later differently.
    joinedByView_ = joined_.size();
    if (!view.columns.isEmpty()) {
        named_ = view.columns;
        for (const Column& column : joined_) {
            if (!named_.contains(column.field.name, Qt::CaseInsensitive))
                named_ << column.field.name;
        }
    }
    for (const Condition& condition : view.filter) {
        if (!condition.values.empty())
            apply(condition, condition.values);
        else if (parameter)
            apply(condition, {*parameter});
    }
}

void Selection::apply(const Condition& condition, const std::vector<Value>& values)
{
    // The values must not be empty, as most cases take the first. Several values under NotEqual
    // become one test each, joined by AND, so a row must differ from all of them.
    switch (condition.test) {
    case Condition::Test::Equal:
        return compare(condition.field, Comparison::Equal, values.front());
    case Condition::Test::NotEqual:
        for (const Value& value : values)
            compare(condition.field, Comparison::NotEqual, value);
        return;
    case Condition::Test::OneOf:
        return oneOf(condition.field, values);
    case Condition::Test::AtOrAfter:
        return compare(condition.field, Comparison::AtLeast, values.front());
    case Condition::Test::StartsWith:
        return startsWith(condition.field, values.front().text());
    }
}

void Selection::compare(Name field, Comparison comparison, const Value& value)
{
    const Column compared = column(field);
    // An empty text as the lower bound sets no bound, whatever the type of the field.
    if (comparison == Comparison::AtLeast && value.isText() && value.isEmpty())
        return;
    if (holdsText(compared.field))
        compareText(compared.sql, comparison, withoutTrailingBlanks(value.text()));
    else if (compared.field.isNumeric())
        compareNumber(compared, comparison, value.number());
    else
        require({tested(compared.sql, comparison), {storedValue(compared.field, value)}});
}

void Selection::compareText(const QString& column, Comparison comparison, const QString& text)
{
    const auto nonAscii =
        std::ranges::find_if(text, [](QChar character) { return character.unicode() > 0x7f; });
    // Equality does not depend on the sort order, and a text of ASCII alone is compared in the
    // plain order, so one test does for these.
    if (isEquality(comparison) || nonAscii == text.end() || collation_ == Collation::Plain)
        return require({tested(column, comparison), {text}});

    // The first test is a rough one that an index can serve.
    const QString ascii = text.first(nonAscii - text.begin());
    // For "A中" the rough bound is "A\x7f" from below, or "A" and the last character from above. It
    // must let through each row that the exact test accepts, which relies on big5 sorting ASCII
    // before all other characters, as the plain order does.
    require({tested(column, comparison), {ascii + (isLowerBound(comparison) ? "\x7f" : lastCharacter)}});
    require({tested(column + " COLLATE big5", comparison), {text}});
}

// An inexact number lies between two stored values. With two decimals, 1.239 has the floor 123:
// below or at most 1.239 means <= 123, above or at least means > 123. No row can equal it, so
// Equal becomes a false test and NotEqual needs none.
void Selection::compareNumber(const Column& column, Comparison comparison, Decimal number)
{
    const Units units = unitsOf(column.field, number);
    if (units.exact)
        require({tested(column.sql, comparison), {units.floor}});
    else if (comparison == Comparison::Equal)
        require({"0"});
    else if (comparison != Comparison::NotEqual)
        require({tested(column.sql, isLowerBound(comparison) ? Comparison::Above : Comparison::AtMost),
                 {units.floor}});
}

// Numbers that the field cannot hold exactly are dropped, since no row could match them. If
// nothing is left, SQLite allows the empty IN list, which matches no row.
void Selection::oneOf(Name field, const std::vector<Value>& values)
{
    const Column compared = column(field);
    std::vector<Value> bound;
    for (const Value& value : values) {
        if (holdsText(compared.field))
            bound.emplace_back(withoutTrailingBlanks(value.text()));
        else if (!compared.field.isNumeric())
            bound.push_back(storedValue(compared.field, value));
        else if (const Units units = unitsOf(compared.field, value.number()); units.exact)
            bound.emplace_back(units.floor);
    }
    require({compared.sql + " IN (" + placeholders(bound.size()) + ")", bound});
}

void Selection::startsWith(Name field, const QString& text)
{
    const QString sql = column(field).sql;
    // A prefix of blanks alone adds no test. "AB" asks for the range from "AB" to "AB" with the
    // last character, which an index can serve, unlike a function on the column.
    if (const QString start = withoutTrailingBlanks(text); !start.isEmpty())
        require({sql + " BETWEEN ? AND ?", {start, start + lastCharacter}});
}

void Selection::like(Name field, const QString& pattern)
{
    // GLOB, because SQLite's LIKE ignores letter case.
    QString glob;
    // The characters special to GLOB alone are put in brackets to stand for themselves: "A_*%"
    // becomes "A?[*]*".
    for (const QChar character : withoutTrailingBlanks(pattern)) {
        if (character == u'%')
            glob += u'*';
        else if (character == u'_')
            glob += u'?';
        else if (QStringView(u"*?[").contains(character))
            glob += QString("[%1]").arg(character);
        else
            glob += character;
    }
    require({column(field).sql + " GLOB ?", {glob}});
}

void Selection::require(const Sql& test)
{
    // The parentheses keep an OR inside the test from reaching the others. Values are appended in
    // the order of their placeholders, which the binding depends on.
    tests_ += {" AND (" + test.text + ")", test.bound};
}

// A subquery for each column, not an SQL join, so that a row is neither lost without a match nor
// repeated with several: the match with the lowest _id counts, and a missing or NULL value becomes
// the field's empty one. The column joined on may itself come from an earlier join.
void Selection::join(const Join& join)
{
    const TableDef& other = catalogue_->table(join.table);
    const Field& key = other.fields[join.key.isEmpty() ? join.on : join.key];
    const QString firstMatch = QString("FROM %1 AS j WHERE j.%2 = %3 ORDER BY j._id LIMIT 1")
                                   .arg(quotedName(other.name), quotedName(key.name), column(join.on).sql);
    for (const QString& wanted : join.columns) {
        const auto [name, alias] = nameAndAlias(wanted);
        const Field& field = other.fields[name];
        joined_.push_back(
            {field.renamed(alias), QString("coalesce((SELECT j.%1 %2), %3)")
                                       .arg(quotedName(field.name), firstMatch, emptyLiteral(field))});
    }
}

void Selection::limit(int rows)
{
    // SQLite takes a negative LIMIT as no limit at all, so it is raised to 0, which selects
    // nothing.
    limit_ = std::max(rows, 0);
}

// Of several columns with one name, the one joined last counts.
const Selection::Column* Selection::joined(Name name) const
{
    const auto found = std::find_if(joined_.rbegin(), joined_.rend(),
                                    [&](const Column& column) { return sameName(column.field.name, name); });
    // Points into joined_, so it holds only until the next join().
    return found == joined_.rend() ? nullptr : &*found;
}

Selection::Column Selection::column(Name name) const
{
    if (const Column* column = joined(name))
        return *column;
    // The row id can be asked for by name even where the table does not list it as a field.
    if (!table_->fields.has(name) && sameName(name, "_id"))
        return {Field::number("_id"), "t._id"};
    const Field& field = table_->fields[name];
    return {field, quotedName(field.name).prepend(u"t.")};
}

QString Selection::collated(const Field& field, const QString& sql) const
{
    return holdsText(field) && collation_ == Collation::Big5 ? sql + " COLLATE big5" : sql;
}

Schema Selection::schema() const
{
    if (named_.isEmpty() && joined_.empty())
        return table_->fields;
    QStringList names = named_.isEmpty() ? table_->fields.names() : named_;
    // With named columns, the view's joined ones appear only if named, so setColumns() can leave
    // them out. Those joined afterwards are always added.
    for (size_t i = named_.isEmpty() ? 0 : joinedByView_; i < joined_.size(); ++i) {
        if (!names.contains(joined_[i].field.name, Qt::CaseInsensitive))
            names << joined_[i].field.name;
    }
    std::vector<Field> fields;
    for (const QString& name : names)
        fields.push_back(column(name).field);
    return fields;
}

QString Selection::columnList(const Schema& schema) const
{
    // Keeps the order of the schema, so result column n belongs to field n.
    QStringList columns;
    for (const Field& field : schema)
        columns << column(field.name).sql;
    return columns.join(", ");
}

QString Selection::aliasedTable() const
{
    return quotedName(table_->name) + " AS t";
}

QString Selection::orderTerms() const
{
    QString terms;
    for (const QString& term : order_) {
        const bool descends = term.endsWith(" desc", Qt::CaseInsensitive);
        const Column sorted = column(descends ? term.section(u' ', 0, 0) : term);
        terms += collated(sorted.field, sorted.sql) + (descends ? " DESC, " : ", ");
    }
    // The id as the last term settles ties, so a limit cuts at the same row each time. The order
    // {"a desc", "b"} sorts by a descending, then b, then _id.
    return terms + "t._id";
}

Sql Selection::ordered(const QString& results) const
{
    // The tests come before the limit in the text, and so must their bound values.
    Sql sql =
        Sql{"SELECT " + results + " FROM " + aliasedTable()} + tests_ + Sql{" ORDER BY " + orderTerms()};
    if (limit_)
        sql += {" LIMIT ?", {*limit_}};
    return sql;
}

Sql Selection::unordered(const QString& results) const
{
    return Sql{"SELECT " + results + " FROM " + aliasedTable()} + filter();
}

Sql Selection::filter() const
{
    // A limit means nothing without the order, so the limited rows are picked by id in a subquery.
    // Its own t hides the outer one.
    return limit_ ? Sql{" WHERE t._id IN ("} + ordered("t._id") + Sql{")"} : tests_;
}

} // namespace semox
