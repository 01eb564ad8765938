// Which application, payout or allocation lines a period list or a statistic covers.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::subsidy {

struct LineSelection {
    Period period;
    CodeRange employees;
    // A report that does not ask for one of these leaves it out.
    std::optional<CodeRange> items;
    std::optional<CodeRange> units;

    // In date order.
    Query linesOf(Store& store, Name table) const;
    // Its rows with this selection, by the names that layouts know. Refuses when there are none.
    Report report(QString layout, Table rows, Values values = {}) const;
};

// Adds the names of each line's employee, of its item if it has one, and of its unit.
Query withNames(Query lines, const QStringList& ofEmployee = {"salesname", "idno"});

// Throws the Refusal of a report that has nothing to print.
void requireRows(const Table& rows);

} // namespace semox::subsidy
