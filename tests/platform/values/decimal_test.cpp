/*
 * Checks the exact decimal numbers: arithmetic, rounding, limits, reading and writing.
 */
#include "support/printers.h"

namespace semox {
namespace {

TEST(Decimal, CalculatesExactly)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(1 - 1.005_d, -0.005_d);
    EXPECT_EQ(36300 * 0.0517_d * 0.3_d, 563.013_d);
    // Trailing zeros must not use up digits: with eight decimals kept, this 18-digit product would
    // need 26.
    EXPECT_EQ(999999999.0000_d * 999999999.0000_d, 999999998000000001);
    // Bringing both to the same number of decimals would take 36 digits, so the comparison must
    // manage without overflow.
    EXPECT_LT(0.999999999999999999_d, Decimal(999999999999999999));
    EXPECT_EQ(Decimal::fromScaled(1234, 2), 12.340_d);
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    EXPECT_EQ((2.5_d).rounded(), 3);
    EXPECT_EQ((-2.5_d).rounded(), -3);
    // Rounds in one step; going through 2.45 would give 2.5.
    EXPECT_EQ((2.449_d).rounded(1), 2.4_d);
    EXPECT_EQ(Decimal(1250).rounded(-2), 1300);
    EXPECT_EQ((-2.99_d).truncated(1), -2.9_d);
    EXPECT_EQ((-2.99_d).whole(), -2);
    // 100.5 becomes 101. A binary double holds 1.005 slightly too low and would give 100.
    EXPECT_EQ((1.005_d).scaled(2), 101);
    EXPECT_EQ(Decimal(2).dividedBy(3, 4), 0.6667_d);
    EXPECT_EQ(Decimal(1).dividedBy(-8, 2), -0.13_d);
    EXPECT_EQ((10.0000_d).dividedBy(0.4_d, 0), 25);
}

TEST(Decimal, RefusesWhatItCannotHold)
{
    const Decimal largest = 999999999999999999;
    EXPECT_THROW(largest + 1, Failure);
    // The exact sum needs 19 digits and is refused rather than rounded.
    EXPECT_THROW(largest + 0.1_d, Failure);
    EXPECT_THROW(largest * largest, Failure);
    EXPECT_THROW(largest.scaled(2), Failure);
    EXPECT_THROW(largest.dividedBy(0, 2), Failure);
}

TEST(Decimal, ReadsTexts)
{
    EXPECT_EQ(Decimal::parse(u" -1,234,567.50 "), -1234567.5_d);
    EXPECT_EQ(Decimal::parse(u"+.5"), 0.5_d);
    EXPECT_EQ(Decimal::parse(u"7.00000000000000000000000"), 7);
    // Commas must separate groups of three, and 19 significant digits are one too many.
    for (const QString text :
         {"", "-", ".", "1,23", ",123", "1.2.3", "12ab", "1 2", "1e3", "1234567890123456789"})
        EXPECT_FALSE(Decimal::parse(text)) << text.toStdString();

    // Reads as far as the text is a number and gives 0 where none begins; unlike parse it never
    // reports a failure here, not even for 50 digits.
    EXPECT_EQ(Decimal::leading(u"  -12.5ab"), -12.5_d);
    EXPECT_EQ(Decimal::leading(u"ab12"), 0);
    EXPECT_NO_THROW(Decimal::leading(QString(50, u'9')));
}

TEST(Decimal, WritesTexts)
{
    EXPECT_EQ((12.500_d).toString(), "12.5");
    EXPECT_EQ((100.00_d).toString(), "100");
    EXPECT_EQ((-0.05_d).toString(3), "-0.050");
    // What rounds to zero loses its minus sign.
    EXPECT_EQ((-0.004_d).toString(2), "0.00");
    EXPECT_EQ((-123456.785_d).grouped(2), "-123,456.79");
    // Rounding comes before grouping, as it can add a digit.
    EXPECT_EQ((999.5_d).grouped(0), "1,000");
}

} // namespace
} // namespace semox
