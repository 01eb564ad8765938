/*
 * Builds allocations, applications and payouts as linked rows: a header with numbered lines and,
 * for allocations and payouts, a cash voucher over the same amounts. writeApplication marks its
 * lines as paid, stores them and hands them to writePayout, which pays out what was marked.
 * Document numbers are taken from the office's counters while a document is being built, so the
 * order of the calls decides them.
 */
#include "sample/documents.h"

namespace semox::sample {
namespace {

Value itemField(Office& office, const Value& item, Name field)
{
    return office.store.lookup("SEITEM", "seitemno", item, field);
}

// Numbers the lines and gives them the named fields of the header, then stores both.
void writeDocument(Store& store, Name headerTable, Record header, Name lineTable, Table& lines,
                   const QStringList& repeated)
{
    lines.renumber("line_no");
    // Changes the caller's table, not a copy: writePayout later reads the pkno from the same
    // lines.
    lines.renumber("pkno");
    // The repeated fields must already be set in the header at this point.
    for (Record& line : lines)
        line.take(header, repeated);
    header.set("imaxno", lines.size());
    if (header.schema().has("totpay"))
        header.set({{"totpay", lines.sum("saleprice")}, {"totqty", lines.size()}});
    store.insert(headerTable, header);
    store.insertAll(lineTable, lines);
}

void markPaid(Table& lines, Paid paid)
{
    if (paid == Paid::NotYet)
        return;
    // Under Mostly, with ten lines, rows 1 and 9 get half and no clsmark, row 2 gets nothing and
    // the other seven are paid in full. Under Fully the second branch takes every row.
    for (int row = 0; row < lines.size(); ++row) {
        const Decimal asked = lines[row].number("saleprice");
        if (paid == Paid::Mostly && row % 8 == 1)
            lines[row].set("tpay", asked.dividedBy(2, 0));
        else if (paid == Paid::Fully || row % 8 != 2)
            lines[row].set({{"tpay", asked}, {"clsmark", 1}});
    }
}

// Turns each line that has a tpay into a payout line and a voucher line of the same amount, so
// that both documents add up alike. pkno2 and btradeno point back to the application's line and
// header.
void writePayout(Office& office, const Record& application, const Table& applied)
{
    Store& store = office.store;
    const Value account = itemField(office, application["seitemno"], "itemno");
    Table lines(store.catalogue().schema("SEPITEM"));
    Table booked(store.catalogue().schema("CASHI"));
    for (const Record& line : applied) {
        if (line.isEmpty("tpay"))
            continue;
        const Value recipient = store.lookup("SALES", "salesno", line["salesno"], "salesname");
        lines.append({{"salesno", line["salesno"]},
                      {"mdeptno", line["mdeptno"]},
                      {"pkno2", line["pkno"]},
                      {"saleprice", line["tpay"]},
                      {"gettype", "薪資帳戶"},
                      {"gname", recipient}});
        booked.append({{"itemno", account},
                       {"tprice", line["tpay"]},
                       {"salesno", line["salesno"]},
                       {"gname", recipient}});
    }
    // Returns before a number is taken, so an application with nothing paid uses up neither a
    // payout number nor a voucher number.
    if (lines.empty())
        return;

    const QDate date = application.date("tradedate").addDays(7);
    Record header = store.blank("SEPAY");
    header.take(application, {"wkuser", "seitemno", "serptname"});
    // The list is evaluated in order: the payout number is taken first, then the voucher is
    // numbered and stored, which moves booked away. The paydate falls 7 + 2 = 9 days after the
    // application.
    header.set({{"tradeno", office.number(counters::payout)},
                {"btradeno", application["tradeno"]},
                {"tradedate", date},
                {"paydate", date.addDays(2)},
                {"paytype", "銀行轉帳"},
                {"cashno", writeVoucher(office, Direction::Expense, date, std::move(booked))}});
    writeDocument(store, "SEPAY", header, "SEPITEM", lines,
                  {"tradeno", "btradeno", "tradedate", "wkuser", "paytype", "paydate", "seitemno"});
}

} // namespace

// Copies each tprice into the column of its side, tpricea for income or tpriceb for expense, and
// does the same with the total in CASH. The lines come by value because they are renumbered and
// filled in here.
QString writeVoucher(Office& office, Direction direction, QDate date, Table lines)
{
    const QString number = office.number(counters::voucher);
    const char* side = direction == Direction::Income ? "tpricea" : "tpriceb";
    const Assignments shared = {
        {"tradeno", number}, {"datadate", date}, {"ttype", static_cast<int>(direction)}};
    lines.renumber();
    for (Record& line : lines)
        line.set(shared).set(side, line["tprice"]);
    const Decimal total = lines.sum("tprice");
    office.store.insert("CASH", office.store.blank("CASH").set(shared).set("tprice", total).set(side, total));
    office.store.insertAll("CASHI", lines);
    return number;
}

void writeAllocation(Office& office, QDate date, const QString& item, Table lines)
{
    Table booked(office.store.catalogue().schema("CASHI"));
    booked.append({{"itemno", itemField(office, item, "itemno")}, {"tprice", lines.sum("saleprice")}});
    Record header = office.store.blank("SEBPAY");
    // A ROC year of 113 and the month of May make the monthno 011305.
    header.set({{"tradeno", office.number(counters::allocation)},
                {"tradedate", date},
                {"seitemno", item},
                {"wkuser", "H01"},
                {"monthno", padded(rocYear(date), 4) + padded(date.month(), 2)},
                {"remark", "按底薪千分之五扣繳"},
                {"cashno", writeVoucher(office, Direction::Income, date, std::move(booked))}});
    writeDocument(office.store, "SEBPAY", header, "SEBITEM", lines,
                  {"tradeno", "tradedate", "wkuser", "monthno"});
}

void writeApplication(Office& office, const Assignments& header, Table lines, Paid paid)
{
    // lines.front() below needs at least one line.
    if (lines.empty())
        return;
    Record application = office.store.blank("SEAPPLY");
    // Set first, because the next block reads tradedate and seitemno back from the record.
    application.set(header);
    application.set({{"tradeno", office.number(counters::application)},
                     {"efdate", application.date("tradedate").addMonths(3)},
                     {"serptname", itemField(office, application["seitemno"], "serptname")},
                     {"appuser", lines.front()["salesno"]},
                     {"wkuser", office.dice.word("H01 H02 H03")},
                     {"remark", "經委員會議決議通過"}});
    // The payments must be on the lines before these are stored, and writePayout needs the pkno
    // that writeDocument gives them.
    markPaid(lines, paid);
    writeDocument(
        office.store, "SEAPPLY", application, "SEAPITEM", lines,
        {"tradeno", "seitemno", "yearno", "ytype", "tradedate", "appuser", "wkuser", "efdate", "datakind"});
    writePayout(office, application, lines);
}

} // namespace semox::sample
