// The change documents that led to the sample's employee cards.

#include "sample/office.h"
#include "sample/pay.h"

namespace semox::sample {
namespace {

// Gives an employee at most one change document, chosen by the finished card in office.staff. The
// changes are collected, sorted by date and only then written, so that document numbers are drawn
// in date order. A transfer or raise is worked out backwards: the card already holds the state
// after it, and the writer makes up what was there before. Each writer stores its document through
// file, which also dates the SALES row. The collected pointers lead into office.staff, which must
// not be rearranged before the last is written.
struct Change {
    QDate date;
    const Record* card;
    void (*write)(Office&, const Record& card, QDate date);
};

void file(Office& office, const Counter& counter, const Record& card, QDate date, const Assignments& values)
{
    Record document = office.store.blank(counter.documents);
    document.take(card, {"salesno", "salesname"})
        .set({{"tradeno", office.number(counter)}, {"tradedate", date}});
    office.store.insert(counter.documents, document.set(values));
    office.store.from("SALES").equal("salesno", card["salesno"]).update({{"datadate", date}});
}

void writeTransfer(Office& office, const Record& card, QDate date)
{
    // The old department only has to differ from the present one: a card in B00 came from C00,
    // every other from B00.
    const Value before = card["deptno"] == "B00" ? "C00" : "B00";
    const auto nameOf = [&](const Value& deptno) {
        return office.store.lookup("DEPT", "deptno", deptno, "deptname");
    };
    const Value unit = office.store.lookup("MDEPT", "mdeptno", card["mdeptno"], "mdeptname");
    Assignments values = {{"odeptno", before},
                          {"odtname", nameOf(before)},
                          {"ndeptno", card["deptno"]},
                          {"ndtname", nameOf(card["deptno"])}};
    const Assignments unchanged = {{"pos", card["posin"]},       {"epos", card["eposin"]},
                                   {"wktype", card["worktype"]}, {"jobno", card["jobno"]},
                                   {"mdeptno", card["mdeptno"]}, {"mdtname", unit}};
    // Each field goes in twice with the same value, pos as opos and npos.
    for (const auto& [field, value] : unchanged)
        values.insert(values.end(), {{"o" + field, value}, {"n" + field, value}});
    file(office, counters::personnelChange, card, date, values);
}

// The fields of one side of a salary change: "o" before it, "n" after.
void addPay(Assignments& values, const QString& side, const Record& card)
{
    // On the left the document's field without its side, on the right the card's: with side "o",
    // insu becomes oinsu, filled from laboinsu.
    static const std::pair<const char*, const char*> sources[] = {
        {"salaryb", "salaryb"}, {"insu", "laboinsu"}, {"heainsu", "healinsu"},
        {"peo1", "people1"},    {"peo2", "people2"},  {"kindno", "kindno"},
        {"jobno", "jobno"},     {"oldmk", "oldmk"},   {"retlabor", "retlabor"}};
    for (const auto& [field, source] : sources)
        values.emplace_back(side + field, card[source]);
}

void writeRaise(Office& office, const Record& card, QDate date)
{
    const int earlier = card.integer("salaryb") - 500 * office.dice.between(2, 4);
    Assignments values = {{"ostype", "月薪"}, {"nstype", 1}};
    // Changes a copy, so the card keeps its present pay, and takes the insured amounts from the
    // earlier salary so that the old side agrees with itself.
    addPay(values, "o", Record(card).set("salaryb", earlier).set(insuredAmounts(earlier)));
    addPay(values, "n", card);
    file(office, counters::salaryChange, card, date, values);
    office.store.from("SALES").equal("salesno", card["salesno"]).update({{"lastsdd", date}});
}

void writeLeaving(Office& office, const Record& card, QDate date)
{
    const bool returns = card.logical("npaytype");
    const QString reason = returns ? "育嬰" : office.dice.word("另有生涯規劃 返鄉照顧家人 進修");
    const QString note = "已辦妥交接";
    file(office, counters::leaving, card, date,
         {{"leftype", returns ? 2 : 1},
          {"backdate", card["npedate"]},
          {"remark1", reason},
          {"remark2", note}});
    office.store.from("SALES")
        .equal("salesno", card["salesno"])
        .update({{"remark", "/" + reason + "/" + note}});
}

} // namespace

void writeChangeDocuments(Office& office)
{
    std::vector<Change> changes;
    int place = 0;
    for (const Employee& employee : office.staff) {
        const Record& card = employee.card;
        // Drawn for everyone, even when unused, so that the draws don't depend on the branch taken
        // below.
        const QDate someMonth(sampleToday.year(), office.dice.between(1, 12), 1);
        // Counts from 1 over the whole staff. Transfers can fall on places 2, 27 and 52, raises on
        // 3, 23 and 43; no place fits both.
        ++place;
        if (!card.isEmpty("leftdate"))
            changes.push_back({card.date("leftdate"), &card, writeLeaving});
        else if (card.logical("npaytype"))
            changes.push_back({card.date("npbdate"), &card, writeLeaving});
        else if (place % 25 == 2)
            changes.push_back({someMonth, &card, writeTransfer});
        else if (place % 20 == 3)
            changes.push_back({someMonth, &card, writeRaise});
    }
    // Many changes share the first of a month; the stable sort keeps those in staff order.
    std::ranges::stable_sort(changes, {}, &Change::date);
    for (const Change& change : changes)
        change.write(office, *change.card, change.date);
}

} // namespace semox::sample
