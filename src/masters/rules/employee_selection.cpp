/*
 * Turns the conditions chosen for an employee report into a query on SALES, and its ranges into
 * the values that the layout prints.
 */
#include "masters/rules/employee_selection.h"

namespace semox::masters {

Query EmployeeSelection::query(Store& store) const
{
    Query query = store.from("SALES");
    query.within("salesno", employees).within("deptno", departments).within("jobno", grades);
    // An invalid QDate stands for no leaving date. Any adds no condition.
    if (employment == Employment::Serving)
        query.equal("leftdate", QDate());
    else if (employment == Employment::Left)
        query.notEqual("leftdate", QDate());
    return query.orderBy({"salesno"});
}

Values EmployeeSelection::bounds() const
{
    return {{"lcBsalesno", employees.from}, {"lcEsalesno", employees.to}, {"lcBdeptno", departments.from},
            {"lcEdeptno", departments.to},  {"lcBjobno", grades.from},    {"lcEjobno", grades.to}};
}

} // namespace semox::masters
