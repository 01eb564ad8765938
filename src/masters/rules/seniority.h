// Seniority and age.
#pragma once

#include "masters/rules/options.h"

namespace semox::masters {

struct YearsAndMonths {
    int years = 0;
    int months = 0; // left over

    bool operator==(const YearsAndMonths&) const = default;
};

// By calendar months: one that is begun after its first day never counts, and the last counts once half of
// it has passed. From the birth date, its years are the age.
YearsAndMonths getcalynew(QDate begin, QDate end);
// By the installation's days per year and per month.
YearsAndMonths getcaly(int days, const Options& options);

// Both days count; 0 without a start date.
int daysOfService(QDate start, QDate today);

} // namespace semox::masters
