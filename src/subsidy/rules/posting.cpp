/*
 * Decides from the flags whether and how a document goes into the cash book, and writes its
 * voucher. The constructor settles on a number before the transaction; post() looks up the stored
 * number again inside it, and that one wins. An existing voucher is deleted and rebuilt under its
 * number. The document's header carries the number, so the document has to be written after
 * post().
 */
#include "subsidy/rules/posting.h"

#include "runtime/numbering.h"
#include "subsidy/rules/overwriting.h"

namespace semox::subsidy {

namespace {

constexpr FlagPosition voucherLinesFlag{5, 10};

} // namespace

bool postingSwitchedOn(const Flags& flags)
{
    return flags.is({5, 9}, '1');
}

bool postsVouchers(const Flags& flags)
{
    return postingSwitchedOn(flags) && isSerial(flags, counters::voucher);
}

// With '2' the clerk is asked, but only if a voucher will be posted; otherwise '2' gives Summed,
// as does any other value except '0'.
std::optional<VoucherLines> presetVoucherLines(const Flags& flags)
{
    if (postsVouchers(flags) && flags.is(voucherLinesFlag, '2'))
        return std::nullopt;
    return flags.is(voucherLinesFlag, '0') ? VoucherLines::Itemised : VoucherLines::Summed;
}

Posting::Posting(Store& store, const Flags& flags, Document& document, VoucherLines lines)
    : store_(store), document_(document), lines_(lines), amountDecimals_(flags.amountDecimals())
{
    if (!postsVouchers(flags))
        return;
    const QString stored = storedNumber();
    // In this order: the number on file, one left over that is still free, a new one. Only the
    // last uses up a number.
    number_ = !stored.isEmpty()        ? stored
              : isUnused(keptNumber()) ? keptNumber()
                                       : takeNumber(store, flags, counters::voucher);
    document_.header().set("cashno", *number_);
}

// A save that failed took it and left it with the document, for the next try.
QString Posting::keptNumber() const
{
    return document_.header().text("cashno");
}

bool Posting::isUnused(const QString& number) const
{
    return !number.isEmpty() && !store_.from("CASH").equal("tradeno", number).exists();
}

// Not the one on screen: another workstation may have posted the document since it was read.
QString Posting::storedNumber() const
{
    // Blank for a new document. For a stored one that is gone this throws, which in post() is
    // before any voucher row is removed.
    return storedHeader(store_, document_).header().text("cashno");
}

void Posting::post(cashbook::VoucherKind kind, const Describe& describe)
{
    Record& header = document_.header();
    header.set("cashno", storedNumber());
    if (!number_)
        return;
    if (header.isEmpty("cashno")) {
        header.set("cashno", *number_);
    } else {
        for (const char* table : {"CASH", "CASHI"})
            store_.from(table).equal("tradeno", header["cashno"]).remove();
    }

    Document voucher(store_.catalogue(), cashbook::voucherShape);
    voucher.header().set(
        {{"tradeno", header["cashno"]}, {"datadate", header["tradedate"]}, {"ttype", int(kind)}});
    // From the document's own amounts: the voucher's lines hold only two decimals of them.
    const Decimal total = document_.lines().roundedSum("saleprice", amountDecimals_);
    if (lines_ == VoucherLines::Summed)
        voucher.lines().append({{"line_no", 1}, {"tprice", total}});
    else
        addLines(voucher.lines(), describe);
    voucher.lines().setAll({{"itemno", store_.lookup("SEITEM", "seitemno", header["seitemno"], "itemno")}});
    cashbook::balanceAt(voucher, total);
    voucher.save(store_);
}

void Posting::addLines(Table& booked, const Describe& describe) const
{
    // describe gets the booked line with its number, employee and amount already set.
    for (const Record& line : document_.lines())
        describe(line, booked.append()
                           .set("line_no", line["line_no"])
                           .set("salesno", line["salesno"])
                           .set("tprice", line["saleprice"]));
}

} // namespace semox::subsidy
