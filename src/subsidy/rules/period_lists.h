// The application, payout and allocation lines of a period, one to a row.
#pragma once

#include "subsidy/rules/line_selection.h"

namespace semox::subsidy {

// lnSort. The subject is the subsidy item, or the unit on the list of allocations.
enum class ListOrder { Date = 1, EmployeeAndDate, SubjectAndDate, EmployeeAndSubject };

// A blank unit stands for all.
Report applicationList(Store& store, const LineSelection& selection, const QString& unit, ListOrder order,
                       bool openOnly);
Report payoutList(Store& store, const LineSelection& selection, const QString& unit, ListOrder order);
Report allocationList(Store& store, const LineSelection& selection, ListOrder order);

} // namespace semox::subsidy
