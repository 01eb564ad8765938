// The rows and values of the cash book's period reports.
#pragma once

#include "cashbook/rules/voucher.h"
#include "platform/report/report.h"
#include "runtime/flags.h"

namespace semox::cashbook {

// The voucher lines that a report is about.
struct LineSelection {
    Period period;
    CodeRange accounts;
    QString employee; // blank for all
};

// The decimals of the account totals and of the journal, which have a setting of their own.
int cashListDecimals(const Flags& flags);

Report accountLines(Store& store, const LineSelection& selection);
Report accountTotals(Store& store, const Period& period, const CodeRange& accounts, int decimals);
// Throws Refusal when there is no line.
Report employeeLines(Store& store, const Period& period, const CodeRange& employees);
// The account totals with the balance carried down them.
Report resultStatement(Store& store, const LineSelection& selection);

// These two begin with the balance brought forward, unless the period is empty. The journal's layout
// gets the decimals of the cash lists; that of the daily totals those of quantities, prices and amounts.
Report journal(Store& store, const Period& period, int decimals);
Report dailyTotals(Store& store, const Period& period, const Flags& flags);

// The year is counted as the date format counts it. Throws Refusal when it is none.
Report monthlyAnalysis(Store& store, VoucherKind kind, int year, DateFormat format, const CodeRange& accounts,
                       const QString& employee);

} // namespace semox::cashbook
