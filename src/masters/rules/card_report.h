// One employee's card on paper.
#pragma once

#include "platform/report/report.h"
#include "runtime/session.h"

namespace semox::masters {

// Its named values are also its one row, which is what an export carries. An amount that the user may not
// see is 0 in both. The employee is a record of SALES_V.
Report cardReport(const Record& employee, const Session& session);

} // namespace semox::masters
