// An exact fixed-point number of up to 18 digits, for money and every other quantity.
#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>

namespace semox {

// Arithmetic is exact; a result that cannot be held throws Failure. Rounding is half away from zero
// and happens only where it is asked for.
class Decimal {
public:
    static constexpr int maxDigits = 18;

    constexpr Decimal() = default;
    template <std::integral Whole>
    constexpr Decimal(Whole whole) : units_(static_cast<qint64>(whole))
    {
    }

    // 1234 with scale 2 is 12.34.
    static Decimal fromScaled(qint64 units, int scale);
    // A whole text as a number: blanks around it, a sign, well-formed thousands separators, a point.
    static std::optional<Decimal> parse(QStringView text);
    // The number that a text begins with after its blanks, or 0: "12ab" is 12.
    static Decimal leading(QStringView text);

    // The value in units of 10^-scale, rounded.
    qint64 scaled(int scale) const;
    qint64 whole() const; // the fraction dropped
    Decimal rounded(int decimals = 0) const;
    Decimal truncated(int decimals = 0) const;
    Decimal dividedBy(Decimal divisor, int decimals) const; // rounded; throws on 0
    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    QString toString() const;             // without trailing zeros: "12.5"
    QString toString(int decimals) const; // "1234.50"
    QString grouped(int decimals) const;  // "1,234.50"

    Decimal operator-() const;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

private:
    struct Wide;

    qint64 units_ = 0;
    int scale_ = 0;
};

// 10.40_d
Decimal operator""_d(const char* digits);

} // namespace semox
