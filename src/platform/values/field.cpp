/*
 * Fits values to the fields of a table and holds the list of those fields. Field::conform settles
 * bytes and empty values, then hands the rest to a helper for the type, which returns the value in
 * storable form or throws. Text that is too wide is cut, whereas a number that is too large is
 * refused with TooLarge and a value of the wrong sort with WrongKind. A Schema keeps its fields in
 * one block together with their names, empty values and name index.
 */
#include "platform/values/field.h"

#include <utility>

namespace semox {
namespace {

constexpr int lastStorableYear = 9999;

// 0 has no digits, so 0.5 takes up no whole place.
int digitsOf(qint64 whole)
{
    int digits = 0;
    for (; whole != 0; whole /= 10)
        ++digits;
    return digits;
}

Value conformText(const Field& field, const Value& value)
{
    QString text = value.text();
    // A UTF-16 unit is at most two bytes wide, so a text of up to half the width needs no
    // measuring. A memo is not cut.
    const bool mayBeTooWide =
        field.type == Field::Type::Text && field.width != Field::unlimited && text.size() * 2 > field.width;
    if (mayBeTooWide && big5::width(text) > field.width)
        text = big5::left(text, field.width);
    // Follows the cut, which can itself leave a blank at the end: "AB CD" in 3 bytes is "AB ",
    // then "AB".
    return text.endsWith(u' ') ? withoutTrailingBlanks(std::move(text)) : std::move(text);
}

Value conformNumber(const Field& field, const Value& value)
{
    const std::optional<Decimal> number = value.isText() ? Decimal::parse(value.text()) : value.number();
    if (!number || value.isDate())
        throw WrongKind(field, value);
    // fits rounds in the same way as the return below, so 99.995 with two decimals is judged as
    // 100.00.
    if (!field.fits(*number))
        throw TooLarge(field, *number);
    return number->rounded(field.decimals);
}

Value conformDate(const Field& field, const Value& value)
{
    const QDate date = value.date();
    const int year = date.year();
    // An invalid QDate has the year 0 and is refused here too.
    if (year < 1 || year > lastStorableYear)
        throw WrongKind(field, value);
    return date;
}

Value conformLogical(const Field& field, const Value& value)
{
    if (value.isLogical() || value.isNumber())
        return value.logical();
    if (value != "T" && value != "F")
        throw WrongKind(field, value);
    return value == "T";
}

QString wrongKindWords(const Field& field, const Value& value)
{
    const auto isNo = [&](const char* kind) { return QString("「%1」不是正確的%2").arg(value.text(), kind); };
    switch (field.type) {
    case Field::Type::Number:
    case Field::Type::Integer:
        return isNo("數字");
    case Field::Type::Date:
        return isNo("日期");
    case Field::Type::Logical:
        return isNo("邏輯值");
    case Field::Type::Picture:
        return isNo("圖片");
    // conform refuses nothing but bytes for these two, so one sentence without the value serves
    // both.
    case Field::Type::Text:
    case Field::Type::Memo:
        break;
    }
    return "此欄位只能存放文字";
}

} // namespace

Field Field::widenedForSums() const
{
    // unlimited is a marker and not a size, so for a Number it is passed on instead of being
    // compared. Otherwise the width grows to that of an amount, if it is smaller; name and
    // decimals stay.
    return number(name,
                  type == Type::Number && width == unlimited ? width : std::max(width, amount({}).width),
                  decimals);
}

Value Field::empty() const
{
    switch (type) {
    case Type::Number:
    case Type::Integer:
        return 0;
    case Type::Date:
        return QDate();
    case Type::Logical:
        return false;
    case Type::Picture:
        return Value(QByteArray());
    case Type::Text:
    case Type::Memo:
        break;
    }
    return {};
}

bool Field::fits(Decimal number) const
{
    // Rounding can add a whole digit, so it comes before the count.
    const Decimal held = number.rounded(decimals);
    const qint64 whole = held.whole();
    if (type == Type::Integer)
        return std::in_range<qint32>(whole);
    // The width covers whole digits and a minus sign but not the decimals: -1234.56 needs 5. Apart
    // from that, whole digits and decimals together must stay within what a Decimal holds.
    const int digits = digitsOf(whole);
    return digits + decimals <= Decimal::maxDigits &&
           (width == unlimited || digits + held.isNegative() <= width);
}

int Field::wholeDigits() const
{
    // 32 bits end at 2147483647, so nine is the largest count of digits that fits whatever the
    // digits are.
    constexpr int inAnInteger = 9;
    const int held = Decimal::maxDigits - decimals;
    return type == Type::Integer ? inAnInteger : width == unlimited ? held : std::min(width, held);
}

// The base class is built before the members, so detail() can already be read for forWriter_.
// Without a message, words takes its place.
UnfitValue::UnfitValue(const Field& field, const QString& words, const QString& forWriter,
                       const QString& message)
    : Failure(message.isEmpty() ? words : message, "field " + field.name), field_(field.name), words_(words),
      forWriter_(forWriter, detail())
{
}

// Gives a plain Failure. A caption is put before words_, not before the message, so the two
// wordings can differ.
Failure UnfitValue::namedAs(const QString& caption) const
{
    return caption.isEmpty() ? Failure(*this) : Failure(caption + ":" + words_, detail());
}

TooLarge::TooLarge(const Field& field, Decimal number)
    : UnfitValue(
          field, words(field), QString("數值 %1 超出欄位 %2 可存放的位數").arg(number.toString(), field.name),
          QString("數值 %1 太大,無法存放(最多%2位整數)").arg(number.toString()).arg(field.wholeDigits()))
{
}

QString TooLarge::words(const Field& field)
{
    return QString("數字太大,此欄位無法存放(最多%1位整數)").arg(field.wholeDigits());
}

WrongKind::WrongKind(const Field& field, const Value& value)
    : UnfitValue(field, wrongKindWords(field, value),
                 QString("「%1」不是欄位 %2 可以存放的資料").arg(value.text(), field.name))
{
}

Value Field::conform(const Value& value) const
{
    // Empty bytes are no fault in any field and go on as an empty value.
    if (value.isBytes() && type != Type::Picture && !value.isEmpty())
        throw WrongKind(*this, value);
    if (type == Type::Text || type == Type::Memo)
        return conformText(*this, value);
    // Comes before the helpers, so that an empty text in a number field becomes 0 instead of
    // failing to parse.
    if (value.isEmpty())
        return empty();
    if (isNumeric())
        return conformNumber(*this, value);
    if (type == Type::Date)
        return conformDate(*this, value);
    if (type == Type::Logical)
        return conformLogical(*this, value);
    // Only Picture is left at this point, and it takes nothing but bytes.
    if (!value.isBytes())
        throw WrongKind(*this, value);
    return value;
}

// names and emptyValues run parallel to fields, and index is made from names, so a position means
// the same field in all of them.
struct Schema::Shared {
    std::vector<Field> fields;
    QStringList names;
    RowValues emptyValues;
    NameIndex index;
};

Schema::Schema(std::vector<Field> fields)
{
    auto shared = std::make_shared<Shared>(Shared{std::move(fields)});
    for (const Field& field : shared->fields) {
        shared->names << field.name;
        shared->emptyValues.push_back(field.empty());
    }
    // Waits for the loop because it needs all the names. shared_ is set last, when the block is
    // complete.
    shared->index = NameIndex(shared->names);
    shared_ = std::move(shared);
}

const Schema::Shared& Schema::shared() const
{
    // A Schema without a block reads as one without fields, so callers need no null check.
    if (const Shared* shared = shared_.get())
        return *shared;
    static const Shared none;
    return none;
}

const std::vector<Field>& Schema::fields() const
{
    return shared().fields;
}

QStringList Schema::names() const
{
    return shared().names;
}

const RowValues& Schema::emptyValues() const
{
    return shared().emptyValues;
}

int Schema::find(Name name) const
{
    return shared().index.find(name);
}

// For a name that has to exist; find reports a missing one by a negative number instead.
int Schema::indexOf(Name name) const
{
    const int index = find(name);
    if (index < 0)
        throw Failure(QString("找不到欄位 %1").arg(name.toString()));
    return index;
}

Schema Schema::plus(const std::vector<Field>& more) const
{
    std::vector<Field> all = fields();
    all.insert(all.end(), more.begin(), more.end());
    // The vector converts to a new Schema with a block of its own, and this one stays as it was.
    return all;
}

bool Schema::operator==(const Schema& other) const
{
    // The same block means the same fields, which spares comparing them. Otherwise the fields must
    // match one by one, in the same order.
    return shared_ == other.shared_ || fields() == other.fields();
}

} // namespace semox
