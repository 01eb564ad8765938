/*
 * Checks date texts in four formats; a text that is no date gives no result, which differs from
 * the empty date.
 */
#include "support/printers.h"

namespace semox {
namespace {

using enum DateFormat;

TEST(Dates, ReadBackAsTheyAreShown)
{
    // The Roc year is the common year less 1911, so 2026 is 115.
    const std::pair<DateFormat, QString> shown[] = {
        {Roc, "0115.02.03"}, {MonthFirst, "02/03/2026"}, {YearFirst, "2026/02/03"}, {DayFirst, "03/02/2026"}};
    for (const auto& [format, text] : shown) {
        EXPECT_EQ(formatDate({2026, 2, 3}, format), text);
        // 1900 lies before the first Roc year and must survive all the same.
        for (const QDate date : {QDate(2026, 2, 3), QDate(1900, 1, 31), QDate()})
            EXPECT_EQ(parseDate(formatDate(date, format), format), date);
    }
}

TEST(Dates, TakeShortFormsAndRefuseTheRest)
{
    // The year decides the calendar: 0115 counts as Roc, 2026 as a common year.
    for (const QString text : {"115/2/3", " 115-02-03 ", "1150203", "01150203", "20260203", "2026.2.3"})
        EXPECT_EQ(parseDate(text, Roc), QDate(2026, 2, 3)) << text.toStdString();
    EXPECT_EQ(parseDate(u"990203", Roc), QDate(2010, 2, 3));
    EXPECT_EQ(parseDate(u"03022026", DayFirst), QDate(2026, 2, 3));
    // An input mask left blank is an empty date, not an error.
    EXPECT_EQ(parseDate(u"    .  .  ", Roc), QDate());

    for (const QString text : {"115.02.29", "115.13.01", "115.02", "115..03", "1.2.3.4", "0203", "明天"})
        EXPECT_FALSE(parseDate(text, Roc)) << text.toStdString();
    EXPECT_FALSE(parseDate(u"26/02/03", YearFirst));
}

} // namespace
} // namespace semox
