// The attendance totals on an employee's card.
#pragma once

#include "masters/rules/options.h"
#include "platform/store/store.h"

namespace semox::masters {

// Of the site's own kind 1 or 2.
QString attendanceKindName(const Options& options, int number);

// Replaces the totals by the sums of the employee's daily rows in the period.
void recountAttendance(Store& store, Record& employee, const Period& period);
void clearAttendance(Record& employee);

} // namespace semox::masters
