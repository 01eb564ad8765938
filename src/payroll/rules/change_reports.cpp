/*
 * Builds the reports on personnel changes, salary changes and leavings: each fetches the documents
 * of a period and returns them with a layout name and heading values. The first two share
 * changes(), which narrows a query that its caller has already put in order. The leaving report
 * makes its own query, as it needs the employees' departments and a choice of kinds. Values worked
 * out here go into the fetched rows, not into the store.
 */
#include "payroll/rules/change_reports.h"

#include "masters/rules/options.h"
#include "payroll/rules/changes.h"

namespace semox::payroll {

namespace {

Report changes(const char* layout, Query documents, const ChangeConditions& conditions)
{
    return {layout,
            documents.within("tradedate", conditions.period).within("salesno", conditions.employees).rows(),
            {{"ldBdate", conditions.period.from},
             {"ldEdate", conditions.period.to},
             {"lcBsalesno", conditions.employees.from},
             {"lcEsalesno", conditions.employees.to}}};
}

} // namespace

Report personnelChanges(Store& store, const ChangeConditions& conditions)
{
    // The choice sets just the leading sort field; the fields after it settle ties.
    const char* first = conditions.order == ChangeOrder::Date ? "tradedate" : "salesno";
    return changes("rpsalmv", store.from("SALESMV").orderBy({first, "odeptno", "salesno"}), conditions);
}

Report salaryChanges(Store& store, const ChangeConditions& conditions)
{
    const char* first = conditions.order == ChangeOrder::Date ? "tradedate" : "salesno";
    Report report = changes("rppaymv", store.from("PAYMV").orderBy({first, "salesno"}), conditions);
    // The stored type is a number, so its caption is added to the rows once they are fetched.
    report.rows.addField(Field::text("cNstype", 8), [](const Record& change) {
        return masters::captionOf(masters::salaryTypes, change.integer("nstype"));
    });
    return report;
}

Report leavings(Store& store, const Period& period, LeavingChoice choice)
{
    // The order of the joins matters: SALES supplies the deptno by which DEPT is then joined.
    Table rows = store.from("SALEFT")
                     .within("tradedate", period)
                     .join({"SALES", "salesno", {"deptno"}})
                     .join({"DEPT", "deptno", {"deptname"}})
                     .orderBy({"deptno", "tradeno"})
                     .rows();
    // Drops the rows of the other kind. For Leaving the right side is false, so unpaid leaves go;
    // for UnpaidLeave it is true, so the rest go.
    if (choice != LeavingChoice::Both)
        rows.removeIf(
            [&](const Record& row) { return isUnpaidLeave(row) != (choice == LeavingChoice::UnpaidLeave); });
    for (Record& row : rows)
        row.set("remark2", isUnpaidLeave(row) ? "留" : "離");
    // LeavingChoice starts at 1 and the list of names at 0, hence the subtraction: UnpaidLeave is
    // 2 and takes name 1, 留職停薪.
    return {
        "rpsaleft",
        std::move(rows),
        {{"ldBdate", period.from}, {"ldEdate", period.to}, {"lcPtype", leavingChoiceNames[int(choice) - 1]}}};
}

} // namespace semox::payroll
