/*
 * Finds employees by one criterion and lists them all for browsing. findEmployees tests the
 * criteria in a fixed order and returns from the first usable one, so later ones are ignored and
 * not combined with it. employeeList applies no criterion but the mark for those transferred out.
 */
#include "masters/rules/employee_search.h"

namespace semox::masters {

std::optional<Table> findEmployees(Store& store, const EmployeeCriteria& criteria)
{
    // The branches below share this query, and each adds its own condition just before running it.
    Query employees = store.from("SALES");
    employees.columns({"salesno", "salesname", "startdate", "birthdate", "idno"}).orderBy({"salesno"});
    const auto containing = [&](Name field, const QString& text) {
        return employees.like(field, "%" + text.trimmed() + "%").rows();
    };
    // A period with one date missing is passed over, so the search goes on to the next criterion
    // instead of using an open range.
    const auto isWhole = [](const Period& period) { return period.from.isValid() && period.to.isValid(); };

    if (!criteria.idno.isEmpty())
        return employees.startsWith("idno", criteria.idno).rows();
    if (!criteria.salesname.isEmpty())
        return containing("salesname", criteria.salesname);
    if (!criteria.esalesname.isEmpty())
        return containing("esalesname", criteria.esalesname);
    if (!criteria.tel.isEmpty())
        return containing("tel", criteria.tel);
    // With wholeDeptno off, "A1" also finds the employees of "A10"; with it on, only those of
    // "A1".
    if (!criteria.deptno.isEmpty())
        return criteria.wholeDeptno ? employees.equal("deptno", criteria.deptno).rows()
                                    : employees.startsWith("deptno", criteria.deptno).rows();
    if (!criteria.add2.isEmpty())
        return containing("add2", criteria.add2);
    if (isWhole(criteria.born))
        return employees.within("birthdate", criteria.born).rows();
    if (isWhole(criteria.started))
        return employees.within("startdate", criteria.started).rows();
    if (!criteria.mdeptno.isEmpty())
        return employees.equal("mdeptno", criteria.mdeptno).rows();
    // No value means that nothing was asked, which a caller can tell from an empty table, where
    // the search ran and found nobody.
    return std::nullopt;
}

Table employeeList(Store& store, TransferredOut transferredOut)
{
    Query employees = store.from("SALES");
    // Only leftmark is tested here, so an employee with a leaving date but without this mark is
    // still listed.
    if (transferredOut == TransferredOut::Hidden)
        employees.notEqual("leftmark", 1);
    return employees
        .columns({"salesno", "salesname", "idno", "startdate", "esalesname", "deptno", "posin", "eposin",
                  "tel", "fax", "add1", "add2", "account", "bankno", "bankname", "jobno", "mdeptno"})
        .join({"DEPT", "deptno", {"deptname"}})
        .join({"JOBGRADE", "jobno", {"jobgrade"}})
        .join({"MDEPT", "mdeptno", {"mdeptname"}})
        .rows();
}

} // namespace semox::masters
