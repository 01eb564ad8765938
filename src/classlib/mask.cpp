/*
 * Decides how one input shows, accepts and converts its value. The constructor settles the field,
 * kind, decimals and grouping from the input's traits, the schema and the session's flags, and the
 * other methods work from these. While the user types, admit corrects or rejects the text; when
 * the value is taken, parse makes a conforming Value of it or throws a Refusal, and show goes the
 * other way. The last two methods work out how wide the input should be.
 */
#include "classlib/mask.h"

#include "classlib/registry.h"
#include "runtime/session.h"

#include <QRegularExpression>

namespace semox {

namespace {

using Kind = InputTraits::Kind;
using Type = Field::Type;

// The field of an input that holds a value of its own.
Field ownField(const InputTraits& traits)
{
    const auto stored = [&](const QString& table, const QString& field) {
        return session().catalogue().schema(table)[field].renamed(traits.name);
    };
    // The order of the tests matters: a model field overrides all else, and the numeric cases come
    // before the switch, so a mask or given decimals make a number of an input of another kind.
    if (traits.modelField)
        return stored(traits.modelField->table, traits.modelField->result);
    if (traits.mask != InputTraits::Mask::AsField && traits.width == 0)
        return Field::amount(traits.name);
    // Six decimals is only the room for storage; decimalsOf settles how many can be typed.
    if (traits.mask != InputTraits::Mask::AsField || traits.decimals || traits.kind == Kind::Number)
        return Field::number(traits.name, traits.width ? traits.width : 9, 6);

    switch (traits.kind) {
    case Kind::Code:
        // A code without a width borrows the key field of the table it is picked from, and with it
        // that key's type and width.
        return traits.width ? Field::text(traits.name, traits.width)
                            : stored(sourceOf(traits).table, sourceOf(traits).key);
    case Kind::Date:
        return Field::date(traits.name);
    case Kind::Memo:
        return Field::memo(traits.name);
    case Kind::Tick:
        return Field::logical(traits.name);
    case Kind::Options:
    case Kind::Spin:
        return Field::integer(traits.name);
    default:
        return Field::text(traits.name, traits.width);
    }
}

Kind kindOf(const Field& field)
{
    switch (field.type) {
    case Type::Number:
    case Type::Integer:
        return Kind::Number;
    case Type::Date:
        return Kind::Date;
    case Type::Logical:
        return Kind::Tick;
    case Type::Memo:
        return Kind::Memo;
    default:
        return Kind::Text;
    }
}

// No setting can exceed what the field stores: with two decimals set for amounts, a field with
// none still gives 0.
int decimalsOf(const InputTraits& traits, const Field& field, bool bound)
{
    const Flags& flags = session().flags();
    switch (traits.mask) {
    case InputTraits::Mask::Amount:
        return std::min(flags.amountDecimals(), field.decimals);
    case InputTraits::Mask::Quantity:
        return std::min(flags.quantityDecimals(), field.decimals);
    case InputTraits::Mask::AsField:
        break;
    }
    // An unbound input without decimals of its own and without a model field gets 0, even though
    // ownField gave its number six.
    return std::min(traits.decimals.value_or(bound || traits.modelField ? field.decimals : 0),
                    field.decimals);
}

// A file's path as a field keeps it: relative when it lies in the installation.
QString storablePath(const Field& field, const QString& path)
{
    const QString kept = session().installation().relative(path);
    // Refused and not cut, because a shortened path would name another file or none. The width is
    // measured on the path as it will be kept.
    if (field.width != Field::unlimited && big5::width(kept) > field.width)
        throw Refusal(
            QString("W檔案路徑超過%1個字元,無法存入:\n%2\n請將檔案放到本系統的 jpg 資料夾,或改用較短的檔名")
                .arg(field.width)
                .arg(kept));
    return kept;
}

// Where the decimals of amounts and quantities are set.
QString decimalsSetting(InputTraits::Mask mask)
{
    switch (mask) {
    case InputTraits::Mask::Amount:
        return "金額可輸入的小數位數由「系統參數設定」的[10]計件總價小數決定";
    case InputTraits::Mask::Quantity:
        return "數量可輸入的小數位數由「系統參數設定」的[08]數量小數決定";
    case InputTraits::Mask::AsField:
        break;
    }
    return {};
}

QString plainCaption(const InputTraits& traits)
{
    // Captions are often spaced out and end in a colon to suit the layout; "數 量:" becomes "數量",
    // fit to stand in a message.
    static const QRegularExpression spacing("[\\s\\x{3000}:：]");
    return QString(traits.caption).remove(spacing);
}

} // namespace

CodeSource sourceOf(const InputTraits& traits)
{
    return traits.source ? *traits.source : registry().codesOf(traits.picker);
}

Mask::Mask(const InputTraits& traits, const Schema& schema)
    : caption_(plainCaption(traits)), shownWidth_(traits.shownWidth),
      dateFormat_(session().flags().dateFormat())
{
    // A computed input counts as unbound even when the schema has a field of its name.
    const bool bound = !traits.unbound && !traits.compute;
    field_ = bound ? schema[traits.name] : ownField(traits);
    // The input can narrow a text field but not widen it: a field of 20 with an input of 8 gives
    // 8, and with an input of 30 stays 20. A field width of 0 takes the input's.
    if (bound && traits.width && field_.type == Type::Text)
        field_.width = std::min(field_.width ? field_.width : traits.width, traits.width);
    kind_ = traits.kind == Kind::AsField ? kindOf(field_) : traits.kind;
    decimals_ = decimalsOf(traits, field_, bound);
    decimalsSetting_ = decimalsSetting(traits.mask);
    // Plain numbers are grouped from a width of seven on; amounts and quantities are grouped
    // whatever their width.
    grouped_ =
        traits.mask != InputTraits::Mask::AsField || (field_.type == Type::Number && field_.width >= 7);
    holdsPath_ = traits.holdsPicturePath;
    upperCase_ = traits.upperCase || (kind_ == Kind::Code && session().flags().upperCasesCodes());
}

bool Mask::isNumeric() const
{
    // A numeric field alone is not enough: one edited as options, a spin box or a tick does not
    // count.
    return field_.isNumeric() && (kind_ == Kind::Number || kind_ == Kind::Shown);
}

QString Mask::show(const Value& value) const
{
    if (value.isDate())
        return formatDate(value.date(), dateFormat_);
    if (!value.isNumber())
        return value.text();
    // Line numbers have a decimal place that hardly anybody uses.
    if (field_.name == "line_no")
        return value.number().toString();
    return grouped_ ? value.number().grouped(decimals_) : value.number().toString(decimals_);
}

// Expects the finished text and checks it again in full, since admit lets through what is still
// incomplete, such as "-" or a half-typed date.
Value Mask::parse(const QString& typed) const
{
    if (field_.type == Type::Date) {
        if (const auto date = parseDate(typed, dateFormat_))
            return *date;
        throw Refusal("W日期不正確,請依此格式輸入:" + formatDate(session().today(), dateFormat_));
    }
    if (!field_.isNumeric())
        return field_.conform(holdsPath_ ? storablePath(field_, typed.trimmed()) : typed);

    // The separators that show puts in are taken out, so "1,234" reads as 1234. An empty text
    // counts as zero, not as a mistake.
    const QString digits = QString(typed).remove(',').trimmed();
    const auto number = digits.isEmpty() ? Decimal() : Decimal::parse(digits);
    if (number && field_.fits(*number))
        return field_.conform(*number);
    // Also a number of more digits than any field holds, which is no Decimal.
    static const QRegularExpression wellFormed(R"(^[+-]?[0-9]+(\.[0-9]*)?$)");
    // Tells a malformed text from a well-formed number that is too large, so that each gets its
    // own message.
    if (!number && !wellFormed.match(digits).hasMatch())
        throw refusal("請輸入正確的數字");
    throw refusal(TooLarge::words(field_));
}

Refusal Mask::refusal(const QString& text) const
{
    return Refusal("W" + (caption_.isEmpty() ? text : caption_ + ":" + text));
}

// A result of false means the change is to be rejected. True can still come with a text in
// refused: an overlong text is cut to the width, admitted and explained. typed may be altered in
// either case.
bool Mask::admit(QString& typed, QString& refused) const
{
    if (field_.type == Type::Date || field_.isNumeric()) {
        // An input method left in full-width mode types digits too.
        typed = typed.normalized(QString::NormalizationForm_KC).trimmed();
        // Covers the characters and the length only, so that a date can be typed bit by bit;
        // whether it exists is for parse to say.
        static const QRegularExpression date("^[0-9./-]{0,10}$");
        // However many digits: too many are refused with a word when the value is taken, not dropped here.
        static const QRegularExpression number(R"(^-?[0-9,]*(\.([0-9]*))?$)");
        if (field_.type == Type::Date) {
            if (date.match(typed).hasMatch())
                return true;
            refused = "日期請依此格式輸入:" + formatDate(session().today(), dateFormat_);
            return false;
        }
        // The pattern lets "-" and "12." pass as beginnings. With two decimals "12.34" is
        // admitted, while "12.345" captures three digits and is refused.
        const QRegularExpressionMatch match = number.match(typed);
        // A whole number takes the point too; dropping it would make 150000 of 1500.00.
        if (match.hasMatch() && match.captured(2).size() <= decimals_)
            return true;
        refused = !match.hasMatch() ? QString("此欄只能輸入數字")
                  : decimals_ == 0  ? QString("此欄只能輸入整數,不收小數")
                                    : QString("此欄最多輸入%1位小數").arg(decimals_);
        // The setting is named only when the decimals are the trouble; for a letter typed by
        // mistake it would mislead.
        if (match.hasMatch() && !decimalsSetting_.isEmpty())
            refused += "\n" + decimalsSetting_;
        return false;
    }
    // A field of one byte has no room for "＋", but it has for "+".
    if (field_.width == 1)
        typed = typed.normalized(QString::NormalizationForm_KC);
    if (upperCase_)
        typed = typed.toUpper();
    // A path is left at full length here, because parse may still shorten it to a relative one
    // before measuring it.
    if (field_.width != Field::unlimited && !holdsPath_ && big5::width(typed) > field_.width) {
        // Width is counted in Big5 bytes, so a field of 10 holds five Chinese characters or ten
        // Latin letters.
        typed = big5::left(typed, field_.width);
        refused = QString("此欄最多輸入%1個字元,一個中文字算兩個").arg(field_.width);
    }
    return true;
}

int Mask::bytes() const
{
    constexpr int widestText = 60;
    constexpr int usualText = 20;
    constexpr int widestNumber = 13;
    if (shownWidth_)
        return shownWidth_;
    switch (field_.type) {
    case Type::Date:
        return 10;
    case Type::Integer:
        return 5;
    case Type::Logical:
        return 2;
    case Type::Number:
        // Grouping adds two places for separators: a width of 9 gives 11, while 12 is held at 13.
        return std::min(field_.width ? field_.width + (grouped_ ? 2 : 0) : widestNumber, widestNumber);
    default:
        return field_.width ? std::min(field_.width, widestText) : usualText;
    }
}

int Mask::pixels(const QFontMetrics& metrics, int bytes)
{
    // Short texts are codes in capitals and digits; long ones are mostly Chinese, which is narrower.
    constexpr int codeBytes = 10;
    // With 30 bytes, ten are reckoned as digits with a pixel to spare each, and the other twenty
    // as ten Chinese characters of two bytes.
    const int asCode = std::min(bytes, codeBytes);
    return asCode * (metrics.horizontalAdvance('0') + 1) +
           (bytes - asCode) * metrics.horizontalAdvance(u'國') / 2;
}

} // namespace semox
