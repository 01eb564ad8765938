// The cash voucher of a payout or an allocation. The document keeps its number in cashno, and every save
// writes the voucher afresh under that number.
#pragma once

#include "cashbook/rules/voucher.h"
#include "runtime/flags.h"

namespace semox::subsidy {

// One voucher line for each line of the document, or one for all.
enum class VoucherLines { Itemised, Summed };

bool postingSwitchedOn(const Flags& flags);
// Switched on, and the voucher numbers are serial, as a posting needs them to be.
bool postsVouchers(const Flags& flags);
// Nothing when a voucher will be posted and the clerk is to be asked.
std::optional<VoucherLines> presetVoucherLines(const Flags& flags);

class Posting {
public:
    // Adds to a voucher line what it says about the document's line, besides employee and amount.
    using Describe = std::function<void(const Record& line, Record& booked)>;

    // Before the save's transaction, since it takes a number for a document that has no voucher yet,
    // unless a failed save has left it one that no voucher holds. The document keeps that number.
    Posting(Store& store, const Flags& flags, Document& document, VoucherLines lines);

    // Inside the transaction, before the document is written. While posting is off the document only
    // takes over the voucher number that is on file.
    void post(cashbook::VoucherKind kind, const Describe& describe);

private:
    QString storedNumber() const;
    QString keptNumber() const;
    bool isUnused(const QString& number) const;
    void addLines(Table& booked, const Describe& describe) const;

    Store& store_;
    Document& document_;
    VoucherLines lines_;
    int amountDecimals_;
    std::optional<QString> number_;
};

} // namespace semox::subsidy
