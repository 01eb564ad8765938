// One run of a layout over a report's rows, and what every output of its pages shares.
#pragma once

#include "platform/report/pages.h"
#include "platform/report/report.h"

namespace semox {

// What every layout sees: company, companyAddress, companyTel, companyFax, printDate, user, and the
// decimals camodec, cqtydec and cpridec.
Values standardValues();
// A report's own value of the same name wins.
Report withStandardValues(Report report);

// The report as it is, on its layout in the rpt folder. Throws Failure.
report::Pages pagesOf(Report report);

// Work on pages behind a progress window, whose stop button ends it with a Refusal.
void withProgress(const QString& activity, const report::Pages& pages,
                  const std::function<void(const report::Pages&)>& work);

// On the current printer, without a question.
void printPages(const report::Pages& pages);

} // namespace semox
