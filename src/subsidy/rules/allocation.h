// An allocation: what each employee's pay of one month gives to the welfare fund.
#pragma once

#include "platform/report/report.h"
#include "subsidy/rules/posting.h"

namespace semox::subsidy {

inline const DocumentShape allocationShape{"SEBPAY_V", "tradeno", {"SEBITEM_V"}};

// One line for each of these employees (chosenEmployees), at a percentage of the base salary.
void fillAllocation(Document& allocation, Table employees, Decimal percent, int amountDecimals);
// Adds the first row of each employee in a workbook of employee, amount and remark. Returns a warning
// for amounts that were no number, or nothing.
QString importIntoAllocation(Document& allocation, const QString& path);
// Takes over the handler, the unit and the lines of a stored allocation.
void copyAllocation(Store& store, const QString& source, Document& allocation);

void saveAllocation(Store& store, const Flags& flags, Document& allocation, VoucherLines voucherLines);

Report allocationPrint(Store& store, const QString& number);

} // namespace semox::subsidy
