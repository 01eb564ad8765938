// The employees who worked only a part of a pay period, and what that part earns them.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::reports {

struct PayPeriod {
    Period days;
    Decimal daysPerMonth; // turns a monthly salary into a day's pay,
    int rateDecimals = 0; // which is rounded to these
    Decimal hoursPerDay;
};

// In its rows people1 is the days worked, allbon the pay for them and edu a note. Unpaid leave shows its
// first day as leftdate, or the day of the return as startdate.
Report partialMonthList(Store& store, const PayPeriod& period);

} // namespace semox::reports
