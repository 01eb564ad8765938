// A long report of groups, wrapped notes and sums, the kind whose first page a clerk waits for: ten thousand
// rows in twenty groups.
#pragma once

#include "platform/report/report.h"

namespace semox {

class Office;

// Writes its layout into the office's rpt folder under the name given, and returns the report.
Report groupedRollOfTenThousand(const Office& office, const QString& layout);

} // namespace semox
