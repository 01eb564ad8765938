// A payout pays lines of one application. An application line's tpay is the sum of the stored payout
// lines that name it, by btradeno and pkno2.
#pragma once

#include "platform/report/report.h"
#include "subsidy/rules/posting.h"

namespace semox::subsidy {

inline const DocumentShape payoutShape{"SEPAY_V", "tradeno", {"SEPITEM_V"}};

// Those of the application lines that are not yet paid in full.
Query stillOpen(Query applicationLines);

// The application line that a payout line pays, if there is one.
std::optional<Record> paidLine(Store& store, const QString& application, int identity);
// getapyrem: whom or what that line is about, in one text.
QString getapyrem(Store& store, const QString& application, int identity, DateFormat dates);

// Takes over the item, title and handler of the payout's application, and proposes its open lines at
// their full amounts. When none is open it refuses, and leaves the lines alone.
void fillFromApplication(Store& store, Document& payout);
// The line belongs to another application. Saved under this one, it would pay a stranger's line.
bool paysOtherThan(const Record& line, const Value& application);

void savePayout(Store& store, const Flags& flags, Document& payout, VoucherLines voucherLines);
// Its voucher stays in the cash book.
void deletePayout(Store& store, const Document& payout);

struct PayoutPrint {
    enum class Form { List = 1, Receipts = 2 };
    enum class Order { Employee = 1, Unit = 2 };

    QString number;
    Form form = Form::List;
    Order order = Order::Employee;
    QString unit; // blank for all
};

Report payoutPrint(Store& store, const PayoutPrint& wanted);

} // namespace semox::subsidy
