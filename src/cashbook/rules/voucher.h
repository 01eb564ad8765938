// A cash voucher: a header in CASH and its lines in CASHI, all income or all expense.
#pragma once

#include "platform/store/document.h"

namespace semox::cashbook {

enum class VoucherKind { Income = 1, Expense = 2 }; // ttype

inline const DocumentShape voucherShape{"CASH_V", "tradeno", {"CASHI_V"}};

// The names beside a line's codes.
inline const Join accountNames{"COSTI", "itemno", {"itemname"}};
inline const Join employeeNames{"SALES", "salesno", {"salesname"}};

// Of a header or a line.
inline bool isIncome(const Record& record)
{
    return record.integer("ttype") == static_cast<int>(VoucherKind::Income);
}

// Gives every line the header's date and kind, puts each amount on the side of that kind, and totals the
// header. Whoever writes a voucher does this before saving it.
void balance(Document& voucher, int amountDecimals);
// The same with a total that the caller has worked out.
void balanceAt(Document& voucher, Decimal total);

// Saves a voucher as it was entered by hand, without the lines that were left unfilled. Throws
// StoreFailure when another workstation has removed one of its lines.
void saveVoucher(Store& store, Document& voucher, int amountDecimals);

} // namespace semox::cashbook
