/*
 * A value is read by asking which kind it holds and converting from there, with an empty result
 * where no conversion applies. Comparison looks at the kind first and converts nothing between
 * kinds. Equality is derived from the ordering, so sorting, grouping and searching share one
 * notion of sameness.
 */
#include "platform/values/value.h"

#include <algorithm>

namespace semox {

bool Value::isEmpty() const
{
    // Control characters such as tabs count as blank too, and a text of no characters is empty.
    if (const auto* text = std::get_if<QString>(&held_))
        return std::ranges::all_of(*text, [](QChar character) { return character <= u' '; });
    if (const auto* number = std::get_if<Decimal>(&held_))
        return number->isZero();
    if (const auto* date = std::get_if<QDate>(&held_))
        return !date->isValid();
    if (const auto* truth = std::get_if<bool>(&held_))
        return !*truth;
    return bytes().isEmpty();
}

QString Value::text() const
{
    if (const auto* text = std::get_if<QString>(&held_))
        return *text;
    if (isNumber())
        return number().toString();
    if (isDate())
        return date().toString(Qt::ISODate);
    if (isLogical())
        return logical() ? "T" : "F";
    return {};
}

Decimal Value::number() const
{
    if (const auto* number = std::get_if<Decimal>(&held_))
        return *number;
    if (isText())
        return Decimal::leading(text());
    // Dates and bytes read as 0, as does false.
    return isLogical() && logical() ? 1 : 0;
}

int Value::integer() const
{
    using Limits = std::numeric_limits<int>;
    // The fraction is dropped and the rest held within int: 3000000000 reads as 2147483647 instead
    // of wrapping round.
    return static_cast<int>(std::clamp<qint64>(number().whole(), Limits::min(), Limits::max()));
}

QDate Value::date() const
{
    if (const auto* date = std::get_if<QDate>(&held_))
        return *date;
    // A text that does not parse, and any other kind, gives the invalid date, which isEmpty treats
    // as empty.
    return isText() ? parseDate(text(), DateFormat::YearFirst).value_or(QDate()) : QDate();
}

QByteArray Value::bytes() const
{
    if (const auto* bytes = std::get_if<QByteArray>(&held_))
        return *bytes;
    return text().toUtf8();
}

std::weak_ordering operator<=>(const Value& a, const Value& b)
{
    // Kinds sort in the order of the variant's alternatives: texts, numbers, dates, logicals,
    // bytes. The std::get below relies on both kinds being the same.
    if (a.held_.index() != b.held_.index())
        return a.held_.index() <=> b.held_.index();
    if (const auto* text = std::get_if<QString>(&a.held_))
        return big5::compare(*text, std::get<QString>(b.held_)) <=> 0;
    if (a.isDate())
        return a.date().toJulianDay() <=> b.date().toJulianDay();
    if (a.isBytes())
        return a.bytes().compare(b.bytes()) <=> 0;
    // Numbers and logicals remain; false compares as 0 and true as 1.
    return a.number() <=> b.number();
}

bool operator==(const Value& a, const Value& b)
{
    return (a <=> b) == 0;
}

} // namespace semox
