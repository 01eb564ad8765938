// The change documents of a period.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::payroll {

// Both in the order of the screens' options.
enum class ChangeOrder { Date = 1, Employee };
enum class LeavingChoice { Leaving = 1, UnpaidLeave, Both };

inline const QStringList leavingChoiceNames{"離職", "留職停薪", "全部"};

struct ChangeConditions {
    Period period;
    CodeRange employees;
    ChangeOrder order = ChangeOrder::Date;
};

Report personnelChanges(Store& store, const ChangeConditions& conditions);
// With cNstype, the new salary type in words.
Report salaryChanges(Store& store, const ChangeConditions& conditions);
// By the employees' present departments. In its rows remark2 marks the kind.
Report leavings(Store& store, const Period& period, LeavingChoice choice);

} // namespace semox::payroll
