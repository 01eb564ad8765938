// The conditions by which the employee reports choose their employees.
#pragma once

#include "platform/store/store.h"

namespace semox::masters {

// In the order of the screens' options. Only the leaving date counts, even one that is yet to come.
enum class Employment { Serving = 1, Left, Any };

inline const QStringList employmentNames{"在職員工", "離職員工", "全部"};

struct EmployeeSelection {
    CodeRange employees;
    CodeRange departments;
    CodeRange grades;
    Employment employment = Employment::Serving;

    // In code order.
    Query query(Store& store) const;
    // The ranges, under the names by which layouts print them.
    Values bounds() const;
};

// Whole years of service. An end of 0 admits everybody.
struct YearRange {
    int from = 0;
    int to = 0;

    bool admits(int years) const { return to == 0 || (from <= years && years <= to); }
};

} // namespace semox::masters
