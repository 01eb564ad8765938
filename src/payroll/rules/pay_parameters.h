// The options that only the pay screens and the partial-month list read.
#pragma once

#include "runtime/flags.h"

namespace semox::payroll {

// What turns a monthly salary into a day's pay, and a day's pay into an hour's.
inline constexpr FlagPosition daysPerMonth{1, 249, 2};
inline constexpr FlagPosition hoursPerDay{2, 75, 5};

inline bool paysInInstalments(const Flags& flags)
{
    return !flags.is({1, 240}, '0');
}

inline bool countsPayMonthsInRocYears(const Flags& flags)
{
    return flags.is({1, 31}, '0');
}

inline bool salaryChangeStartsFromPresentPay(const Flags& flags)
{
    return flags.is({2, 372}, '0');
}

} // namespace semox::payroll
