// An application: a header in SEAPPLY and a line in SEAPITEM for each beneficiary. What has been paid on a
// line (tpay, clsmark) belongs to the payouts, and is never written from here.
#pragma once

#include "platform/store/document.h"
#include "subsidy/rules/application_kind.h"

namespace semox::subsidy {

DocumentShape applicationShape(ApplicationKind kind);

// Every line that is made starts so, also when it is a copy.
inline const Assignments nothingPaid{{"tpay", 0}, {"clsmark", 0}};

// These three replace all the lines, and store nothing.
// One line for each employee, with the amount rounded to a whole number.
void fillApplication(Document& application, const Table& employees, Decimal amount);
// Takes over a stored application of any kind: its item, report title, applicant, handler and lines.
void copyApplication(Store& store, Document& application, const QString& sourceNumber);
// From a workbook in the kind's order of columns. Returns a warning for figures that were no number, or
// nothing.
QString importApplication(Document& application, ApplicationKind kind, const QString& path);

// Throws Refusal unless the header says enough to check imported claims against the stored ones.
void requireClaimTerms(const Record& header, ApplicationKind kind);

void saveApplication(Store& store, Document& application, ApplicationKind kind, int amountDecimals);

} // namespace semox::subsidy
