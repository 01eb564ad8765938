// The printed roster (清冊) of one application.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::subsidy {

// Its stored lines with the employee's idno and salesname and the unit's mdeptname.
Report applicationRoster(Store& store, const QString& number, const QString& layout);

} // namespace semox::subsidy
