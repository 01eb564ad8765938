/*
 * Proposes, saves, deletes and prints payouts, and keeps the paid amounts of application lines in
 * step. Saving and deleting both go through Payments: reversalOf takes back the lines on file, add
 * puts in new ones, and pay books the result in SEAPITEM. That happens in the transaction of the
 * change itself and ahead of it, since the reversal has to read the old lines. fillFromApplication
 * sets the btradeno and pkno2 that add relies on.
 */
#include "subsidy/rules/payout.h"

#include "subsidy/rules/line_selection.h"
#include "subsidy/rules/lines.h"
#include "subsidy/rules/overwriting.h"

namespace semox::subsidy {

namespace {

// Amounts by application, and there by the identity of the line.
using Payments = std::map<QString, std::map<int, Decimal>>;

// Sums by application line, so a payout's old and new amounts offset each other: 400 on file and
// 500 now leave +100. Lines without pkno2 pay no application line and are left out.
void add(Payments& payments, const Table& payoutLines, int sign)
{
    for (const Record& line : payoutLines)
        if (!line.isEmpty("pkno2"))
            payments[line.text("btradeno")][line.integer("pkno2")] += line.number("saleprice") * sign;
}

// What takes a payout's lines back, as they are on file and not as some screen shows them.
Payments reversalOf(Store& store, const QString& payout)
{
    Payments payments;
    add(payments,
        store.from("SEPITEM").equal("tradeno", payout).columns({"btradeno", "pkno2", "saleprice"}).rows(),
        -1);
    return payments;
}

// Works on its own copy of the payments, because extract() removes an amount once its line is
// found.
void pay(Store& store, Payments payments)
{
    for (auto& [application, amounts] : payments) {
        WorkingCopy lines("SEAPITEM", store.from("SEAPITEM")
                                          .equal("tradeno", application)
                                          .columns({"pkno", "saleprice", "tpay", "clsmark"})
                                          .rows());
        for (Record& line : lines)
            if (const auto amount = amounts.extract(line.integer("pkno"))) {
                const Decimal paid = line.number("tpay") + amount.mapped();
                // Settled once the sum reaches the amount: for 1000 with 600 paid, +400 gives 1000
                // and clsmark 1; taking 400 back gives 600 and 0.
                line.set("tpay", paid).set("clsmark", paid < line.number("saleprice") ? 0 : 1);
            }
        lines.save(store);
    }
}

} // namespace

Query stillOpen(Query applicationLines)
{
    return applicationLines.where("t.tpay < t.saleprice");
}

std::optional<Record> paidLine(Store& store, const QString& application, int identity)
{
    // The identity of a payout line that names no application line.
    if (identity == 0)
        return std::nullopt;
    return store.from("SEAPITEM").equal("tradeno", application).equal("pkno", identity).first();
}

QString getapyrem(Store& store, const QString& application, int identity, DateFormat dates)
{
    const auto line = paidLine(store, application, identity);
    if (!line)
        return {};
    QString text;
    // Joined in this order with nothing between them; empty fields are skipped.
    for (const char* field : {"sdname", "sdskind", "famp", "famname", "famage", "okdate", "fileno", "rem"})
        if (const Value& value = (*line)[field]; !value.isEmpty())
            text += value.isDate() ? formatDate(value.date(), dates) : value.text().trimmed();
    return text;
}

void fillFromApplication(Store& store, Document& payout)
{
    const Value number = payout.header()["btradeno"];
    if (const auto application = store.find("SEAPPLY", "tradeno", number))
        payout.header().take(*application, {"seitemno", "serptname", "wkuser"});

    Table open = stillOpen(store.from("SEAPITEM").equal("tradeno", number))
                     .columns({"salesno", "mdeptno", "saleprice", "pkno"})
                     .rows();
    if (open.empty())
        throw Refusal("S 此申請單已發放,請選擇其它張申請單");
    open.addField(Field::integer("pkno2"), [](const Record& applied) { return applied["pkno"]; });
    startAfresh(payout, open);
    payout.lines().setAll({{"btradeno", number}});
}

bool paysOtherThan(const Record& line, const Value& application)
{
    return !line.isEmpty("pkno2") && line["btradeno"] != application;
}

// The order matters. Lines are tidied before the payments and the voucher add them up; Posting is
// made outside the transaction, as it may take a number; the stored lines are read before
// overwrite replaces them; and post() sets cashno before overwrite writes the header.
void savePayout(Store& store, const Flags& flags, Document& payout, VoucherLines voucherLines)
{
    tidyLines(payout, {"tradeno", "btradeno", "tradedate", "seitemno", "wkuser", "paytype", "paydate"});
    Posting posting(store, flags, payout, voucherLines);

    Transaction transaction(store);
    Payments payments = reversalOf(store, payout.key());
    add(payments, payout.lines(), +1);
    pay(store, std::move(payments));
    posting.post(cashbook::VoucherKind::Expense,
                 [](const Record& line, Record& booked) { booked.set("gname", line["gname"]); });
    overwrite(store, payout);
    transaction.commit();
}

void deletePayout(Store& store, const Document& payout)
{
    Transaction transaction(store);
    pay(store, reversalOf(store, payout.key()));
    payout.remove(store);
    transaction.commit();
}

Report payoutPrint(Store& store, const PayoutPrint& wanted)
{
    Query lines = store.from("SEPITEM");
    lines.equal("tradeno", wanted.number)
        .equalIfGiven("mdeptno", wanted.unit)
        .join({"SALES", "salesno", {"idno", "salesname"}})
        .join({"MDEPT", "mdeptno", {"mdeptname"}});
    const bool byUnit = wanted.order == PayoutPrint::Order::Unit;
    Table rows = lines.orderBy(byUnit ? QStringList{"mdeptno", "salesno"} : QStringList{"salesno"}).rows();
    // Also refuses when the payout has lines, but none for the chosen unit.
    requireRows(rows);
    return {wanted.form == PayoutPrint::Form::List ? "rpsepay1" : "rpsepay2",
            std::move(rows),
            {{"ctradeno", wanted.number},
             {"cSerptname", store.lookup("SEPAY", "tradeno", wanted.number, "serptname")}}};
}

} // namespace semox::subsidy
