/*
 * Checks how edited rows get back into the store, alone through WorkingCopy and as a header with
 * lines through Document. A test fetches rows, changes them in memory while the store is changed
 * behind their back, then saves and reads the tables directly. A save must write just the changed
 * fields to just the right rows, or leave nothing at all. The last test checks this by killing a
 * writing process at many different moments.
 */
#include "platform/store/copying.h"
#include "store_fixture.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Saving : public StoreFixture {
protected:
    WorkingCopy fetch(Name view = "STAFF_V") { return {view, store.from(view).rows()}; }
    // Reads the table itself without sorting, past the view whose saving is under test.
    QStringList stored(Name field) { return column(store.from("STAFF").rows(), field); }
};

// Three rows share the key "A", so only their ids tell them apart.
TEST_F(Saving, NeverTouchesATwin)
{
    addStaff({"A", "A", "A"});
    WorkingCopy copy = fetch();
    copy[1].set("pay", 2);
    copy.remove(0);
    // The adopted row copies row 2 but is a new one: its pay of 4 goes to a row of its own, whose
    // new id the copy then knows.
    copy.adopt(copy[0]).set("pay", 4);
    copy.save(store);
    EXPECT_THAT(stored("pay"), ElementsAre("2", "0", "4"));
    EXPECT_EQ(copy.back().id(), 4);

    WorkingCopy changing = fetch(), deleting = fetch();
    // This copy holds row 4 only, so nothing in it shows that row 3 has the same key. Once row 4
    // is gone, saving must fail rather than write to row 3.
    WorkingCopy alone("STAFF_V", store.from("STAFF_V").withId(4).rows());
    store.remove("STAFF", 2);
    store.remove("STAFF", 4);
    changing[0].set("pay", 9);
    alone[0].set("pay", 9);
    deleting.remove(0);
    EXPECT_EQ(failureOf([&] { changing.save(store); }), "職員資料(A)已被其他工作站刪除,請放棄後重新查詢");
    EXPECT_THROW(alone.save(store), StoreFailure);
    // Deleting a row that is already gone is no failure, and row 3 must not be deleted in its
    // place.
    deleting.save(store);
    EXPECT_THAT(stored("pay"), ElementsAre("0"));
}

TEST_F(Saving, FindsRowsThatWereEnteredAgainByTheirKey)
{
    addStaff({"A", "A", "B"});
    WorkingCopy copy = fetch();
    store.from("STAFF").remove();
    // The same keys come back in another order, so the ids held by the copy no longer tell which
    // row is which.
    addStaff({"B", "A", "A"});
    copy[0].set("pay", 1);
    // The row must be looked up by the key it was fetched with, "A", since no stored row has "C"
    // yet.
    copy[1].set({{"no", "C"}, {"pay", 2}});
    copy.remove(2);
    copy.save(store);
    EXPECT_THAT(stored("no"), ElementsAre("A", "C"));
    EXPECT_THAT(stored("pay"), ElementsAre("1", "2"));
}

TEST_F(Saving, MergesFieldByFieldUnlessConflictsAreRefused)
{
    addStaff({"A"});
    WorkingCopy first = fetch(), second = fetch(), third = fetch();
    first[0].set({{"pay", 1}, {"note", "first"}});
    first.save(store);
    second[0].set("unitno", "U1");
    // The other save touched pay and note, this one writes unitno only, so even Refuse sees no
    // conflict.
    second.save(store, Conflicts::Refuse);

    // Fetched as 0, stored as 1 by now, and to become 3: a conflict in the same field. Refuse
    // rejects it; the default lets the later save win and still keeps note and unitno from the
    // others.
    third[0].set("pay", 3);
    EXPECT_EQ(failureOf([&] { third.save(store, Conflicts::Refuse); }),
              "職員資料(A)已被其他工作站修改,請放棄後重新查詢再修改");
    third.save(store);
    EXPECT_THAT(stored("pay") + stored("note") + stored("unitno"), ElementsAre("3", "first", "U1"));
}

TEST_F(Saving, WritesOnlyWhatTheViewWrites)
{
    addStaff({"A"});
    WorkingCopy picker = fetch("STAFF_SV");
    // The view does not write, so emptying its copy deletes nothing from the table.
    picker.clear();
    picker.save(store);

    WorkingCopy copy = fetch();
    copy.addField(Field::logical("ticked"));
    copy.append({{"no", "B"}});
    // Of these four only pay reaches the table: gone is listed as unwritten, unitname comes from
    // the join, and ticked exists in the copy alone.
    copy.setAll({{"gone", true}, {"unitname", "x"}, {"ticked", true}, {"pay", 1}});
    copy.save(store);
    EXPECT_THAT(stored("gone") + stored("pay"), ElementsAre("F", "F", "1", "1"));

    // Goes back to the rows as fetched even after a save: the appended row is dropped and pay
    // reads 0, though 1 is stored.
    copy.revert();
    EXPECT_THAT(column(copy, "ticked") + column(copy, "pay"), ElementsAre("F", "0"));
}

TEST_F(Saving, FreesKeysBeforeTakingThemAndFailsAsAWhole)
{
    store.insert("BILL", {{"tradeno", "1"}});
    store.insert("BILL", {{"tradeno", "2"}});
    WorkingCopy copy = fetch("BILL_V");
    copy.remove(1);
    // Bill 1 takes the number of the deleted bill 2, and a new bill takes number 1. With a unique
    // key this works only if deletions are written first, then changes, then insertions.
    copy[0].set("tradeno", "2");
    copy.insert(0).set("tradeno", "1");
    // A second new "1" breaks the key, so the whole save must be undone; the copy stays usable and
    // succeeds once this row is removed.
    copy.append({{"tradeno", "1"}});
    EXPECT_EQ(failureOf([&] { copy.save(store); }), "編號重複,此編號已存在檔內");
    EXPECT_THAT(column(store.from("BILL").rows(), "tradeno"), ElementsAre("1", "2"));

    copy.remove(2);
    copy.save(store);
    EXPECT_THAT(column(store.from("BILL").rows(), "tradeno"), ElementsAre("2", "1"));
}

const DocumentShape billShape{"BILL_V", "tradeno", {"LINE_V"}};

// The lines get no billno here; saving the document gives them the header's. The total equals the
// number of lines, each with amount 1, so a missing line shows in the sum.
Document newBill(const QString& number, int lines)
{
    Document bill(smallCatalogue(), billShape);
    bill.header().set({{"tradeno", number}, {"total", lines}});
    for (int line = 1; line <= lines; ++line)
        bill.lines().append({{"line_no", line}, {"amount", 1}});
    return bill;
}

using Documents = StoreFixture;

TEST_F(Documents, AreSavedReadAndRemovedWithTheirLines)
{
    // "B1" is the beginning of "B10", so lines picked by prefix would mix the two bills.
    newBill("B1", 2).save(store);
    newBill("B10", 3).save(store);
    EXPECT_THROW(newBill("B1", 1).save(store), KeyTaken);

    Document bill = *Document::find(store, billShape, "B1");
    EXPECT_EQ(bill.list("line_v").size(), 2);
    // A new number must move the lines along: no line of B1 may be left at the end.
    bill.header().set("tradeno", "B2");
    bill.save(store);
    EXPECT_FALSE(Document::find(store, billShape, "B1"));

    bill = *Document::find(store, billShape, "B2");
    // This line was added after the bill was read, and removing the bill must take it too. The
    // second removal finds nothing and does not fail.
    store.insert("LINE", {{"billno", "B2"}});
    bill.remove(store);
    bill.remove(store);
    EXPECT_THAT(column(store.from("BILL").rows(), "tradeno"), ElementsAre("B10"));
    EXPECT_THAT(column(store.from("LINE").rows(), "billno"), ElementsAre("B10", "B10", "B10"));
}

TEST_F(Documents, SayWhichWriteFailedAndLeaveNothing)
{
    const auto resultOf = [&](Document& bill) -> QString {
        try {
            bill.save(store);
        } catch (const SaveFailure& failure) {
            return failure.resultCode();
        }
        return "saved";
    };
    newBill("B1", 1).save(store);
    Document edited = *Document::find(store, billShape, "B1"), extended = edited;

    store.from("LINE").remove();
    edited.header().set("total", 5);
    edited.lines()[0].set("amount", 5);
    // The first digit stands for the header, the second for the lines, and 0 marks the write that
    // failed. The header had been written by then, yet its total stays 1.
    EXPECT_EQ(resultOf(edited), "10111111111");
    EXPECT_EQ(store.from("BILL").sum("total"), 1);

    store.from("BILL").remove();
    // Only a line is added, but the missing header is noticed first and no line is left without a
    // bill.
    extended.lines().append();
    EXPECT_EQ(resultOf(extended), "01111111111");
    EXPECT_FALSE(store.from("LINE").exists());
}

TEST_F(Documents, AreWholeOrAbsentWheneverTheProcessIsKilled)
{
    constexpr int lines = 200;
    const QString journal = path + "-journal";
    int interrupted = 0;
    for (int round = 0; round < 40; ++round) {
        Child clerk([&](const auto& ready) {
            Store own(path, smallCatalogue());
            own.execute("PRAGMA cache_size = 2"); // so that the file is written in mid-save too
            for (int number = 0;; ++number) {
                newBill(QString("%1-%2").arg(round).arg(number), lines).save(own);
                // Signals only after the first whole bill, so every round has something to
                // compare.
                if (number == 0)
                    ready();
            }
        });
        // SQLite keeps this journal while a change to the file is under way, so odd rounds wait
        // until a save is in progress.
        while (round % 2 && !QFile::exists(journal))
            usleep(20);
        // Moves the kill from 0 up to 39 x 39 x 5 = 7605 microseconds later, to hit different
        // stages of a save.
        usleep(round * round * 5);
        clerk.kill();
        // Has to be looked at before the store is read, since the next read rolls the unfinished
        // save back and removes the journal.
        interrupted += QFile::exists(journal);

        const Table totals = store.from("LINE").totals({"billno"}, {"amount"});
        ASSERT_EQ(column(totals, "billno"), column(store.from("BILL_V").rows(), "tradeno"));
        ASSERT_THAT(column(totals, "amount"), testing::Each(QString::number(lines)));
    }
    // If no kill had struck in mid-save, the checks above would have proved nothing.
    EXPECT_GT(interrupted, 0);
    EXPECT_EQ(integrityCheck(store), QStringList());
}

} // namespace
} // namespace semox
