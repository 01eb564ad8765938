// The printed forms of one voucher.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::cashbook {

// Which lines of an expense voucher are printed, and how. An income voucher is always one whole form.
struct FormChoice {
    CodeRange employees;
    QString recipient;   // blank for all
    bool merged = false; // otherwise each recipient gets a form
};

// Throws Refusal when the voucher is not on file.
std::vector<Report> voucherForms(Store& store, const QString& tradeno, const FormChoice& choice,
                                 int amountDecimals);

} // namespace semox::cashbook
