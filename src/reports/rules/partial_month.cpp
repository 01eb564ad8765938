/*
 * Picks the employees with a joining, leaving or unpaid-leave date within the period and
 * multiplies their days in it by a day's pay. settleDays chooses the one case that applies,
 * adjusts the row's dates and note where needed and returns the days. Both it and payForOneDay
 * give 0 for an employee whom none of their cases fits.
 */
#include "reports/rules/partial_month.h"

#include "masters/rules/options.h"

namespace semox::reports {

namespace {

const QString unclear = "請查明身份";

// Both ends count: 1 to 30 April gives 30. An end before the start gives 0, not a negative number.
qint64 length(const Period& days)
{
    return std::max<qint64>(days.from.daysTo(days.to) + 1, 0);
}

// Also gives the row its note, and the date on which an unpaid leave began or ended.
qint64 settleDays(Record& employee, const Period& period)
{
    const QDate joined = employee.date("startdate");
    const QDate left = employee.date("leftdate");
    const auto worked = [&](QDate from, QDate to) {
        return length({std::max({from, joined, period.from}), std::min(to, period.to)});
    };

    // Without npaytype the leave dates are not looked at. Joining on 10 April and staying counts
    // 10 to 30 April, 21 days.
    if (!employee.logical("npaytype")) {
        if (!left.isValid())
            return worked(joined, period.to);
        if (joined <= period.to)
            return worked(joined, left);
    } else if (left.isValid()) {
        employee.set("edu", unclear);
        return period.contains(left) ? worked(joined, left) : 0;
    } else if (const QDate away = employee.date("npbdate"); period.contains(away)) {
        // The day on which the leave begins is not counted, so leave from 16 April leaves 1 to 15
        // April.
        employee.set("leftdate", away).set("edu", "留職停薪");
        return worked(joined, away.addDays(-1));
    } else if (const QDate lastAway = employee.date("npedate"); period.contains(lastAway)) {
        // npedate is the last day away. If it is also the period's last day, the count would start
        // after its end and gives 0.
        employee.set("startdate", lastAway.addDays(1)).set("edu", "復職");
        return worked(lastAway.addDays(1), period.to);
    }
    employee.set("edu", unclear);
    return 0;
}

Decimal payForOneDay(const Record& employee, const PayPeriod& period)
{
    const Decimal salary = employee.number("salaryb");
    switch (masters::PayRole(employee.integer("salarytype"))) {
    case masters::PayRole::MonthlyPay:
        // Rounding comes before the multiplication by days: 31000 over 30 days at 0 decimals is
        // 1033, and 21 days earn 21693, not 21700.
        return period.daysPerMonth.isZero() ? 0 : salary.dividedBy(period.daysPerMonth, period.rateDecimals);
    case masters::PayRole::DailyPay:
        return salary;
    case masters::PayRole::HourlyPay:
        return (salary * period.hoursPerDay).rounded();
    default:
        return 0;
    }
}

} // namespace

Report partialMonthList(Store& store, const PayPeriod& period)
{
    const auto [first, last] = period.days;
    if (!first.isValid() || !last.isValid())
        throw Refusal("W請輸入本月起始日及本月終止日");

    // Whoever joined on the first day has the whole period.
    Table employees = store.from("SALES")
                          .where("(t.startdate BETWEEN ? AND ? OR t.leftdate BETWEEN ? AND ?"
                                 " OR t.npbdate BETWEEN ? AND ? OR t.npedate BETWEEN ? AND ?)",
                                 {first.addDays(1), last, first, last, first, last, first, last})
                          .join({"DEPT", "deptno", {"deptname"}})
                          .orderBy({"salesno"})
                          .rows();
    for (Record& employee : employees) {
        // In SALES edu holds the education, so it is blanked before settleDays may write a note
        // there.
        const qint64 days = settleDays(employee.set("edu", ""), period.days);
        employee.set("people1", days).set("allbon", (payForOneDay(employee, period) * days).rounded());
    }
    return {"rpsalunm",
            std::move(employees),
            {{"ldBdate", first},
             {"ldEdate", last},
             {"lcWorkday", QString::number(length(period.days))},
             {"lnDays", period.daysPerMonth},
             {"lnHours", period.hoursPerDay}}};
}

} // namespace semox::reports
