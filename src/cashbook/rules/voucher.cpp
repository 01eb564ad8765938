#include "cashbook/rules/voucher.h"

namespace semox::cashbook {

namespace {

void bookOnSide(Record& record, VoucherKind kind)
{
    const Decimal amount = record.number("tprice");
    record.set("tpricea", kind == VoucherKind::Income ? amount : 0);
    record.set("tpriceb", kind == VoucherKind::Expense ? amount : 0);
}

// A line that took the number of one that is gone would be changed or deleted in its place.
void requireLinesOnFile(Store& store, const Document& voucher)
{
    for (const Record& line : voucher.lines().fetched())
        if (!store.from("CASHI").withId(line.id()).exists())
            throw StoreFailure(QString("單號 %1 已被其他工作站修改或刪除").arg(voucher.key()));
}

// So that dates, sides and the total also cover what another workstation has saved meanwhile.
void balanceAsStored(Store& store, const QString& number, int amountDecimals)
{
    if (auto stored = Document::find(store, voucherShape, number)) {
        balance(*stored, amountDecimals);
        stored->save(store);
    }
}

} // namespace

void balance(Document& voucher, int amountDecimals)
{
    balanceAt(voucher, voucher.lines().roundedSum("tprice", amountDecimals));
}

void balanceAt(Document& voucher, Decimal total)
{
    Record& header = voucher.header();
    const auto kind = static_cast<VoucherKind>(header.integer("ttype"));
    voucher.lines().setAll({{"datadate", header["datadate"]}, {"ttype", header["ttype"]}});
    for (Record& line : voucher.lines())
        bookOnSide(line, kind);
    bookOnSide(header.set("tprice", total), kind);
}

void saveVoucher(Store& store, Document& voucher, int amountDecimals)
{
    // A posting stores lines without an account when its subsidy item names none; those are money too.
    QSet<qint64> storedWithoutAccount;
    for (const Record& line : voucher.lines().fetched())
        if (line.isEmpty("itemno"))
            storedWithoutAccount << line.id();
    voucher.lines().removeIf([&](const Record& line) {
        return line.isEmpty("line_no") ||
               (line.isEmpty("itemno") && !storedWithoutAccount.contains(line.id()));
    });
    balance(voucher, amountDecimals);

    Transaction transaction(store);
    requireLinesOnFile(store, voucher);
    voucher.save(store);
    if (!voucher.isNew())
        balanceAsStored(store, voucher.key(), amountDecimals);
    transaction.commit();
}

} // namespace semox::cashbook
