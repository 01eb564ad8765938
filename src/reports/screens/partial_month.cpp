// The print screen of the employees who worked only a part of the month.

#include "reports/rules/partial_month.h"
#include "payroll/rules/pay_parameters.h"
#include "reports/screens/screens.h"

namespace semox::reports {

namespace {

// The flag position sets both the box's width and its first value, so an entry is no longer than
// the stored option.
Input conversion(const QString& caption, const QString& name, FlagPosition setting)
{
    return text(caption, name).width(setting.width).initially(session().flags().text(setting));
}

void proposeMonth(Screen& screen, Record& fields)
{
    const QDate today = session().today();
    // In May 2024 the month becomes 202405, or 011305 when pay months count in ROC years: the year
    // is padded to four digits, so both forms fill six places.
    const int year = payroll::countsPayMonthsInRocYears(screen.flags()) ? rocYear(today) : today.year();
    // A month already entered is kept.
    if (fields.isEmpty("month"))
        fields.set("month", QString::asprintf("%04d%02d", year, today.month()));
}

void run(Screen& screen, const Output& output)
{
    const PayPeriod period{.days = {screen.value("first").date(), screen.value("last").date()},
                           .daysPerMonth = screen.value("days").number(),
                           .rateDecimals = screen.flags().priceDecimals(),
                           .hoursPerDay = screen.value("hours").number()};
    // Only a message: the list still runs, and monthly salaries then earn 0. Without hours the
    // same holds for hourly pay.
    if (period.daysPerMonth.isZero())
        msgbox("s請輸入換算天數,否則無法月薪換算日薪");
    if (period.hoursPerDay.isZero())
        msgbox("s請輸入換算時數,否則無法時薪換算日薪");
    Report report = partialMonthList(screen.store(), period);
    // These two only go to the layout; they do not change who is listed or how the days are
    // counted.
    report.values.insert({{"ldPaydate", screen.value("paydate")}, {"lcMonth", screen.value("month")}});
    output(std::move(report));
}

PrintScreen psalunm()
{
    // On the 17th this goes back 16 days to the first. The month's end is then the day before the
    // next month's first, which suits months of any length.
    const QDate first = session().today().addDays(1 - session().today().day());
    const bool atOnce = !payroll::paysInInstalments(session().flags());
    // Gives three boxes the same width and visibility; they show only where pay comes in
    // instalments.
    const auto earlierMonth = [atOnce](const QString& caption, const QString& name) {
        return text(caption, name).width(6).hidden(atOnce);
    };
    return {
        .caption = "不足月員工查詢列印",
        .modal = true,
        .body =
            Form{
                Row{date("本月起始日", "first").initially(first),
                    date("本月終止日", "last").initially(first.addMonths(1).addDays(-1))},
                Row{conversion("換算天數", "days", payroll::daysPerMonth).hint("天"),
                    conversion("換萛時數", "hours", payroll::hoursPerDay).hint("小時")},
                Row{date("發薪日期", "paydate").today().todayWhenEmpty(),
                    text("本期月份", "month").width(6).onEnter(proposeMonth)},
                Row{options("薪資期別", "instalment", {"上期", "下期"}).hidden(atOnce),
                    earlierMonth("上期月份", "earlier1"), earlierMonth({}, "earlier2"),
                    earlierMonth({}, "earlier3")},
            },
        .run = run,
    };
}

} // namespace

void registerPartialMonth(Registry& screens)
{
    screens.add("psalunm", psalunm);
}

} // namespace semox::reports
