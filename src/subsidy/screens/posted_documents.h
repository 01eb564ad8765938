// What the screens of payouts and allocations have in common.
#pragma once

#include "classlib/kit.h"
#include "subsidy/rules/posting.h"

namespace semox::subsidy {

// 收支單號, which is there only while posting is switched on.
Input voucherNumber();

// Completes an entry screen with the date of a new document and with the save, before which the clerk is
// asked about the voucher's lines when the flags leave that open. A delete leaves the document's voucher
// in the cash book, and the clerk is told so by its number; `document` names the kind (發放單).
using PostingSave = std::function<void(Store&, const Flags&, Document&, VoucherLines)>;
EntryScreen posted(EntryScreen entry, const QString& document,
                   std::function<VoucherLines(Screen&)> askVoucherLines, PostingSave save);

} // namespace semox::subsidy
