// The data export of a report: through the site's own program, or as comma-separated text.
#pragma once

#include "platform/report/report.h"

namespace semox {

// Runs prg/<program>.js over the report. Without that file it offers the raw rows, or else to make the
// program from the template stdrptexport.
void exportReport(const QString& program, const Report& report);
bool hasExportProgram(const QString& program);

} // namespace semox
