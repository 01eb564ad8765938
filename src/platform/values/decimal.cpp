/*
 * Does decimal arithmetic on scaled integers: a number is units_ divided by 10 to the power of
 * scale_. Results are worked out in 128 bits, and Wide::narrowed brings them back to 18 digits or
 * throws, without rounding. Rounding is the work of roundedQuotient, which scaled and dividedBy
 * call. Text is read by Scan, which notes whether digits were lost, so that parse can refuse what
 * leading accepts.
 */
#include "platform/values/decimal.h"

#include "platform/values/failure.h"

#include <QRegularExpression>
#include <array>

namespace semox {
namespace {

using Int128 = __int128;

// 10^38 is the highest power of ten that a signed 128-bit integer holds, hence 39 entries.
constexpr auto powersOfTen = [] {
    std::array<Int128, 39> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr Int128 unitLimit = powersOfTen[Decimal::maxDigits];

[[noreturn]] void overflow()
{
    throw Failure("數值超過 18 位數,無法計算");
}

Int128 magnitude(Int128 number)
{
    return number < 0 ? -number : number;
}

// Multiplies by a power of ten; digits must not be negative. The size test comes first because it
// guards the table access.
Int128 shifted(Int128 units, int digits)
{
    Int128 product;
    if (digits >= std::ssize(powersOfTen) || __builtin_mul_overflow(units, powersOfTen[digits], &product))
        overflow();
    return product;
}

Int128 roundedQuotient(Int128 dividend, Int128 divisor)
{
    const Int128 quotient = dividend / divisor;
    const Int128 rest = magnitude(dividend % divisor);
    // Asks whether twice the rest is below the divisor, without doubling it. 25 by 10 leaves 5,
    // which is not below 10 - 5, so 2 becomes 3.
    if (rest < magnitude(divisor) - rest)
        return quotient;
    // The direction comes from the operands, since a quotient of 0 has no sign: -5 by 10 gives -1.
    return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

// The number at the start of a text, as far as it can be held.
struct Scan {
    Int128 units = 0;
    int scale = 0;
    qsizetype length = 0;
    bool hasDigits = false;
    bool exact = true;

    explicit Scan(QStringView text)
    {
        const bool negative = text.startsWith(u'-');
        bool inFraction = false;
        for (length = negative || text.startsWith(u'+'); length < text.size(); ++length) {
            const char16_t character = text[length].unicode();
            if (character >= u'0' && character <= u'9')
                add(character - u'0', inFraction);
            else if (character == u'.' && !inFraction)
                inFraction = true;
            else
                break;
        }
        if (negative)
            units = -units;
    }

    void add(int digit, bool inFraction)
    {
        hasDigits = true;
        // Is there room for one more digit? The scale needs its own limit, because zeros right
        // after the point raise it while units stays 0.
        if (units * 10 < unitLimit && scale < Decimal::maxDigits) {
            units = units * 10 + digit;
            scale += inFraction;
        } else if (!inFraction) {
            // Too many whole digits hold the number at 18 nines, which leading returns and parse
            // refuses.
            units = unitLimit - 1;
            exact = false;
        } else if (digit != 0) {
            // A fraction digit without room is dropped. A zero costs nothing, so 1.5 with thirty
            // zeros behind it still parses.
            exact = false;
        }
    }
};

} // namespace

// An intermediate result.
struct Decimal::Wide {
    Int128 units;
    int scale;

    static Int128 at(Decimal number, int scale)
    {
        return scale == number.scale_ ? number.units_ : shifted(number.units_, scale - number.scale_);
    }

    Decimal narrowed()
    {
        // A negative scale is multiplied out: 12 with scale -2 becomes 1200 with scale 0.
        if (scale < 0)
            units = shifted(units, -std::exchange(scale, 0));
        // Only zeros at the end may go to make room, and no more of them than needed. Dropping
        // another digit would change the value, so that throws.
        while (magnitude(units) >= unitLimit || scale > maxDigits) {
            if (scale == 0 || units % 10 != 0)
                overflow();
            units /= 10;
            --scale;
        }
        Decimal number(static_cast<qint64>(units));
        number.scale_ = scale;
        return number;
    }
};

Decimal Decimal::fromScaled(qint64 units, int scale)
{
    return Wide{units, scale}.narrowed();
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.contains(u',')) {
        static const QRegularExpression wellGrouped(R"(^[+-]?[0-9]{1,3}(,[0-9]{3})+(\.[0-9]*)?$)");
        QString plain = text.toString();
        // Without its commas the text takes the other path, so the call recurses once. "1,234.5"
        // passes, "12,34" does not.
        return wellGrouped.match(plain).hasMatch() ? parse(plain.remove(u',')) : std::nullopt;
    }
    const Scan scan(text);
    if (!scan.hasDigits || !scan.exact || scan.length != text.size())
        return std::nullopt;
    return Wide{scan.units, scan.scale}.narrowed();
}

Decimal Decimal::leading(QStringView text)
{
    const Scan scan(text.trimmed());
    return Wide{scan.units, scan.scale}.narrowed();
}

qint64 Decimal::scaled(int scale) const
{
    // 12.345 at scale 2 divides 12345 by 10 and rounds to 1235; 12.3 is multiplied up to 1230.
    const Int128 units =
        scale >= scale_ ? Wide::at(*this, scale) : roundedQuotient(units_, shifted(1, scale_ - scale));
    if (magnitude(units) > std::numeric_limits<qint64>::max())
        overflow();
    return static_cast<qint64>(units);
}

qint64 Decimal::whole() const
{
    return units_ / static_cast<qint64>(powersOfTen[scale_]);
}

Decimal Decimal::rounded(int decimals) const
{
    return decimals >= scale_ ? *this : fromScaled(scaled(decimals), decimals);
}

Decimal Decimal::truncated(int decimals) const
{
    return decimals >= scale_ ? *this : Wide{units_ / shifted(1, scale_ - decimals), decimals}.narrowed();
}

Decimal Decimal::dividedBy(Decimal divisor, int decimals) const
{
    if (divisor.isZero())
        throw Failure("除數為零,無法計算");
    // Shifts the units so that the quotient comes out with the wanted decimals and is rounded
    // once. 10 by 3 to 2 decimals has shift 2: 1000 by 3 is 333, or 3.33. A negative shift
    // enlarges the divisor instead, as shortening the dividend would lose digits before the
    // rounding.
    const int shift = decimals + divisor.scale_ - scale_;
    const Int128 quotient =
        roundedQuotient(shifted(units_, std::max(shift, 0)), shifted(divisor.units_, std::max(-shift, 0)));
    return Wide{quotient, decimals}.narrowed();
}

QString Decimal::toString() const
{
    int decimals = scale_;
    for (qint64 units = units_; decimals > 0 && units % 10 == 0; units /= 10)
        --decimals;
    return toString(decimals);
}

QString Decimal::toString(int decimals) const
{
    const Decimal shown = rounded(decimals);
    QString text = QString::number(static_cast<quint64>(magnitude(shown.units_)));
    if (decimals > 0) {
        // 0.05 has the units 5, filled up to 005 so that a digit stands before the point; 12.5
        // shown with two decimals gets the zero it lacks.
        text = text.rightJustified(shown.scale_ + 1, u'0') + QString(decimals - shown.scale_, u'0');
        text.insert(text.size() - decimals, u'.');
    }
    // The sign is that of the rounded number, so -0.004 with two decimals is 0.00.
    return shown.isNegative() ? u'-' + text : text;
}

QString Decimal::grouped(int decimals) const
{
    QString text = toString(decimals);
    const int firstDigit = text.startsWith(u'-');
    const qsizetype wholeEnd = decimals > 0 ? text.size() - decimals - 1 : text.size();
    // Goes from right to left, so the positions still to come stay valid. Stopping at firstDigit
    // keeps a comma from following the sign in -123.
    for (qsizetype at = wholeEnd - 3; at > firstDigit; at -= 3)
        text.insert(at, u',');
    return text;
}

Decimal Decimal::operator-() const
{
    return Wide{-Int128(units_), scale_}.narrowed();
}

Decimal operator+(Decimal a, Decimal b)
{
    const int scale = std::max(a.scale_, b.scale_);
    return Decimal::Wide{Decimal::Wide::at(a, scale) + Decimal::Wide::at(b, scale), scale}.narrowed();
}

Decimal operator-(Decimal a, Decimal b)
{
    return a + -b;
}

Decimal operator*(Decimal a, Decimal b)
{
    return Decimal::Wide{Int128(a.units_) * b.units_, a.scale_ + b.scale_}.narrowed();
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    // On a common scale 1.5 and 1.50 are both 150, and so equal.
    const int scale = std::max(a.scale_, b.scale_);
    return Decimal::Wide::at(a, scale) <=> Decimal::Wide::at(b, scale);
}

Decimal operator""_d(const char* digits)
{
    // A raw literal arrives as it is spelled, so 10.40 never passes through a double.
    return Decimal::parse(QString::fromLatin1(digits).remove(u'\'')).value();
}

} // namespace semox
