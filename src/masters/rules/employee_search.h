// Finding employees, and listing them all.
#pragma once

#include "platform/store/store.h"

namespace semox::masters {

// The first that is given decides. A period counts only with both its dates.
struct EmployeeCriteria {
    QString idno;      // its beginning
    QString salesname; // these three and the address: any part, with '%' and '_' as wild cards
    QString esalesname;
    QString tel;
    QString deptno;
    bool wholeDeptno = false; // otherwise its beginning
    QString add2;
    Period born;
    Period started;
    QString mdeptno;
};

// In code order, with those who have left or were transferred out. Nothing when no criterion is given.
std::optional<Table> findEmployees(Store& store, const EmployeeCriteria& criteria);

enum class TransferredOut { Hidden, Listed };

// The rows of the browse list, with the names of department, job grade and unit.
Table employeeList(Store& store, TransferredOut transferredOut);

} // namespace semox::masters
