// A withholding statement: a header in TAXLT, and in TAXITEM one line for each employee with the gross
// (amounta), the tax and the net (tamount) of one income period.
#pragma once

#include "platform/store/document.h"

namespace semox::tax {

inline const DocumentShape statementShape{"TAXLT_V", "tradeno", {"TAXITEM_V"}};

// The Republic-of-China year in four digits, as statements hold it: "0115". Empty for the empty date.
QString incomeYear(QDate date);

// Untaxed lines, in employee order, for those whose payouts less allocations reach the least gross.
Table readIn(Store& store, const Period& period, Decimal leastGross);

// The line's tax in per cent of its gross; 0 when there is no gross.
Decimal effectiveRate(const Record& line);
// Makes the net and the rate agree with the line's gross and tax.
void followTax(Record& line);
void withholdAt(Table& lines, Decimal percent);

// Saves it without the lines that have no employee.
void saveStatement(Store& store, Document& statement);

} // namespace semox::tax
