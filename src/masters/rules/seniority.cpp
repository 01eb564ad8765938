/*
 * Works out length of service, either from two calendar dates or from a count of days and the
 * installation's year and month lengths.
 */
#include "masters/rules/seniority.h"

namespace semox::masters {

YearsAndMonths getcalynew(QDate begin, QDate end)
{
    if (!begin.isValid() || !end.isValid())
        return {};
    const auto monthNumber = [](QDate date) { return date.year() * 12 + date.month(); };
    // From 15 January to 16 March, January is skipped and March counts, as 2 * 16 reaches its 31
    // days: 2 months. An end on 15 March gives 1.
    const int first = monthNumber(begin) + (begin.day() > 1 ? 1 : 0);
    const int last = monthNumber(end) - (2 * end.day() < end.daysInMonth() ? 1 : 0);
    const int months = std::max(last - first + 1, 0);
    return {months / 12, months % 12};
}

YearsAndMonths getcaly(int days, const Options& options)
{
    const int perYear = options.daysPerYear();
    const int perMonth = options.daysPerMonth();
    if (days <= 0 || perYear <= 0)
        return {};
    return {days / perYear, perMonth > 0 ? days % perYear / perMonth : 0};
}

int daysOfService(QDate start, QDate today)
{
    // Someone who starts today has 1 day. A start further ahead can give a negative number, which
    // getcaly treats as no service.
    return start.isValid() ? static_cast<int>(start.daysTo(today)) + 1 : 0;
}

} // namespace semox::masters
