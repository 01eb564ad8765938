/*
 * Evaluates templates and conditions against the rows and values of one run. Printing and testing
 * both go through the result functions, which look up each term and carry along its decimals and
 * whether its thousands are grouped; printing then chooses the form by the type of the value. The
 * scope says which row, range and page are meant, so the same template can be printed anywhere in
 * the run. Sums come from running totals that are built on first use, so even const calls may
 * change the shared cache.
 */
#include "platform/report/evaluation.h"

#include <algorithm>

namespace semox::report {

namespace {

const QString pageName = "page";
const QString pageCountName = "ntotpage";

// Keeps the count between 0 and 8: 12 becomes 8 and -1 becomes 0.
int decimalsFrom(const Value& value)
{
    return std::clamp(value.integer(), 0, 8);
}

// The first match wins, and "*" matches every value, so it belongs last. With the choices Y=yes
// and *=no, the value " y" gives "yes" and "N" gives "no". Without a match the text is empty.
QString chosen(const Format& format, const Value& value)
{
    const QString key = value.text().trimmed();
    for (const auto& [choice, text] : format.choices) {
        if (choice == "*" || choice.compare(key, Qt::CaseInsensitive) == 0)
            return text;
    }
    return {};
}

Printed printDate(QDate date, Format::DatePart part, DateFormat dates)
{
    // An invalid date prints nothing but is still handed on as the value.
    if (!date.isValid())
        return {.value = date};
    const int year = dates == DateFormat::Roc ? rocYear(date) : date.year();
    // A single part or the long form is returned as text only. Just the whole date keeps its value
    // and is marked as figures that must not be cut.
    switch (part) {
    case Format::DatePart::Year:
        return {QString::number(year)};
    case Format::DatePart::Month:
        return {QString::number(date.month())};
    case Format::DatePart::Day:
        return {QString::number(date.day())};
    case Format::DatePart::Long:
        return {QString("%1年%2月%3日").arg(year).arg(date.month()).arg(date.day())};
    case Format::DatePart::Whole:
        break;
    }
    return {.text = formatDate(date, dates), .value = date, .holdsFigures = true};
}

Printed printNumber(Decimal number, int decimals, bool grouped, const Format& format)
{
    // Rounding comes before the test for zero, so 0.004 at two decimals counts as zero and can be
    // left blank. The value handed on is the rounded one, equal to what is printed.
    number = number.rounded(decimals);
    if (format.blankWhenZero && number.isZero())
        return {.value = number};
    return {grouped && !format.plain ? number.grouped(decimals) : number.toString(decimals), number, decimals,
            true};
}

// One number is enough to compare both sides as numbers. Everything else, dates included, is
// compared as text in Big5 order.
std::weak_ordering compare(const Value& a, const Value& b)
{
    if (a.isNumber() || b.isNumber())
        return a.number() <=> b.number();
    return big5::compare(a.text(), b.text()) <=> 0;
}

} // namespace

Source::Source(Table rows, const Values& values, DateFormat dates, Mode mode)
    : rows_(std::move(rows)), dates_(dates), mode_(mode)
{
    // The standard heading and the amounts need these, whoever starts the run.
    values_ = {{"company", Value()}, {"printdate", QDate::currentDate()}, {"camodec", 0}};
    // Replaces the defaults above where the run gives its own. The names are lowered because terms
    // hold theirs in lower case.
    for (const auto& [name, value] : values)
        values_.insert(name.toLower(), value);
    // Must follow the loop, which may have replaced the default of 0.
    amountDecimals_ = decimalsFrom(values_["camodec"]);
}

bool Source::knows(const Term& term) const
{
    // The page names are not among the values, since they come from the scope, and so are tested
    // apart.
    const bool isValue = values_.contains(term.name) || term.name == pageName || term.name == pageCountName;
    switch (term.kind) {
    case Term::Kind::Name:
        return isValue || rows_.schema().has(term.name);
    case Term::Kind::NamedValue:
        return isValue;
    case Term::Kind::Sum:
    case Term::Kind::RoundedSum:
    case Term::Kind::Running:
        return rows_.schema().has(term.name);
    default:
        return true;
    }
}

// One unknown term makes the whole expression imagined. An empty expression, such as the right
// side of a test for emptiness, never is.
bool Source::isImagined(const Expression& expression) const
{
    return mode_ == Mode::Sketch &&
           !std::ranges::all_of(expression, [&](const Term& term) { return knows(term); });
}

Value Source::value(const Expression& expression, const Scope& scope) const
{
    return result(expression, scope).value;
}

Source::Result Source::result(const Expression& expression, const Scope& scope) const
{
    // A lone term keeps its type, so text, dates and bytes come through unchanged. Anything with a
    // sign to apply is calculated as numbers below.
    if (expression.size() == 1 && !expression.front().subtracted)
        return result(expression.front(), scope);
    Result total;
    for (const Term& term : expression) {
        const Result part = result(term, scope);
        const Decimal number = term.subtracted ? -part.value.number() : part.value.number();
        // The sum takes the larger number of decimals and is grouped if any part is: 2 decimals
        // plus 0 decimals prints with 2.
        total = {total.value.number() + number, std::max(total.decimals, part.decimals),
                 total.grouped || part.grouped};
    }
    return total;
}

Source::Result Source::result(const Term& term, const Scope& scope) const
{
    switch (term.kind) {
    case Term::Kind::Literal:
        return {term.literal};
    case Term::Kind::Name:
        // A field hides a value of the same name; value(...) reaches the value. Without a row the
        // field's own empty value stands in, which needs no access to the rows.
        if (const int field = rows_.schema().find(term.name); field >= 0)
            return ofField(field, scope.row == Scope::noRow ? rows_.schema().at(field).empty()
                                                            : rows_[scope.row].at(field));
        return named(term.name, scope);
    case Term::Kind::NamedValue:
        return named(term.name, scope);
    case Term::Kind::Sum:
    case Term::Kind::RoundedSum:
        return sum(term, scope.range);
    case Term::Kind::Running:
        // The end is row + 1 so that the current row is included.
        return sum(term, {scope.range.begin, scope.row + 1});
    case Term::Kind::Count:
        return {scope.range.size(), 0, true};
    case Term::Kind::Number:
        // In a range that begins at row 5, row 7 has number 3, while its place in the whole table
        // is 8.
        return {scope.row - scope.range.begin + 1};
    case Term::Kind::Row:
        return {scope.row + 1};
    }
    return {};
}

Source::Result Source::named(const QString& name, const Scope& scope) const
{
    if (name == pageName)
        return {scope.page};
    if (name == pageCountName)
        return {scope.pageCount};
    // A name that nobody set gives a default value. Numbers among the values print like amounts.
    return {values_.value(name), amountDecimals_, true};
}

Source::Result Source::ofField(int field, Value value) const
{
    const Field& definition = rows_.schema().at(field);
    // The field's own decimals decide only whether it has any; how many are shown is the run's
    // setting. A field with 2 decimals prints none when camodec is 0.
    return {std::move(value), definition.decimals > 0 ? amountDecimals_ : 0,
            definition.type == Field::Type::Number};
}

Source::Result Source::sum(const Term& term, RowRange range) const
{
    const int field = rows_.schema().find(term.name);
    if (field < 0)
        return {0};
    const bool rounds = term.kind == Term::Kind::RoundedSum;
    std::vector<Decimal>& totals = totals_[{field, rounds}];
    // Entry i holds the total of the rows before i, so there is one entry more than rows and a
    // built list is never empty. Rows of 10, 20 and 5 give 0, 10, 30, 35, and the range from 1 to
    // 3 sums to 35 - 10 = 25 without another pass. The range must lie within the rows.
    if (totals.empty()) {
        totals.emplace_back();
        for (const Record& row : rows_) {
            const Decimal number = row.at(field).number();
            // Rounding each row first makes the sum agree with the printed rows: three times 0.4
            // at no decimals gives 0, where the exact sum is 1.2.
            totals.push_back(totals.back() + (rounds ? number.rounded(amountDecimals_) : number));
        }
    }
    return ofField(field, totals[range.end] - totals[range.begin]);
}

Printed Source::print(const Template& text, const Scope& scope) const
{
    // Only a template that is a single expression hands on its value and decimals. With text
    // around it, just the text and the mark for figures remain.
    if (text.size() == 1 && text.front().text.isEmpty())
        return print(text.front(), scope);
    Printed whole;
    for (const Piece& piece : text) {
        whole.text += piece.text;
        if (piece.expression.empty())
            continue;
        const Printed part = print(piece, scope);
        whole.text += part.text;
        whole.holdsFigures |= part.holdsFigures;
    }
    return whole;
}

Printed Source::print(const Piece& piece, const Scope& scope) const
{
    const Format& format = piece.format;
    if (isImagined(piece.expression))
        return {'[' + piece.expression.front().spelling + ']'};
    const auto [found, decimals, grouped] = result(piece.expression, scope);
    // Choices come before the tests of type, so they apply to values of any type.
    if (!format.choices.empty())
        return {chosen(format, found)};
    if (found.isDate())
        return printDate(found.date(), format.datePart, dates_);
    if (found.isBytes())
        return {.value = found};
    if (found.isLogical())
        return {found.logical() ? "是" : "否"};
    if (found.isText())
        return {withoutTrailingBlanks(found.text())};
    // The decimals are an expression of their own and may differ from row to row.
    if (!format.decimals.empty())
        return printNumber(found.number(), decimalsFrom(value(format.decimals, scope)), true, format);
    // A plain number shows the decimals it has: two for 3.25, none for 7.
    const int shown = format.plain ? int(found.number().toString().section('.', 1).size()) : decimals;
    return printNumber(found.number(), shown, grouped, format);
}

bool Source::holds(const Condition& condition, const Scope& scope) const
{
    // One alternative suffices, but all its comparisons must hold. A condition without
    // alternatives is false, and an empty alternative is true.
    for (const auto& alternative : condition.alternatives) {
        if (std::ranges::all_of(alternative, [&](const Comparison& each) { return holds(each, scope); }))
            return true;
    }
    return false;
}

bool Source::holds(const Comparison& comparison, const Scope& scope) const
{
    using enum Comparison::Test;
    if (isImagined(comparison.left) || isImagined(comparison.right))
        return true;
    const Value left = value(comparison.left, scope);
    // These two tests have no right side, so they must be settled before it is evaluated.
    if (comparison.test == Filled || comparison.test == Empty)
        return left.isEmpty() == (comparison.test == Empty);
    const auto order = compare(left, value(comparison.right, scope));
    if (order == 0)
        return comparison.test == Equal || comparison.test == AtMost || comparison.test == AtLeast;
    if (order < 0)
        return comparison.test == Unequal || comparison.test == Less || comparison.test == AtMost;
    return comparison.test == Unequal || comparison.test == Greater || comparison.test == AtLeast;
}

} // namespace semox::report
