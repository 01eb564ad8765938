// Totals of a period's application, payout and allocation lines. Each row is the earliest line of its
// group, with the group's sums in place of its own amounts.
#pragma once

#include "subsidy/rules/line_selection.h"

namespace semox::subsidy {

// Applied for and paid so far, for each employee and item.
Report subsidyTotals(Store& store, const LineSelection& selection);
// For each unit and employee.
Report allocationTotals(Store& store, const LineSelection& selection);

struct UnitTotalsOf {
    enum class Lines { Applied = 1, PaidOut = 2 }; // lnDatatype

    QString item;
    QString title;
    Lines lines = Lines::Applied;
};

// The amount and the number of one item's lines, for each unit.
Report unitTotals(Store& store, const LineSelection& selection, const UnitTotalsOf& wanted);

// Applied for, or else paid so far, by school level for each unit and employee.
Report schoolLevelTotals(Store& store, const LineSelection& selection, bool paid);

} // namespace semox::subsidy
