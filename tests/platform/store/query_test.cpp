/*
 * Runs queries and row-by-row navigation against a real SQLite file that StoreFixture builds anew
 * for each test. The tests insert rows, read them through the table STAFF or the views STAFF_V and
 * STAFF_SV, and compare the outcome with a selection worked out in memory or written by hand.
 * Order is the common thread: bounds, sorting, extremes and Navigator steps must agree on Big5
 * order for texts and on the empty date as the lowest. The last test measures SQLite's work
 * instead of looking at rows.
 */
#include "platform/store/connection.h"
#include "platform/store/navigator.h"
#include "store_fixture.h"

#include <sqlite3.h>

namespace semox {
namespace {

using testing::ElementsAre;
using Querying = StoreFixture;

// In Big5 order, which differs from that of Unicode.
const QStringList codes{"", " Z", "A", "A1", "A乙", "A丁", "B", "a", "乙", "丁", "堃"};
// The same codes out of order, so that rows in order of insertion cannot pass for sorted ones.
const QStringList shuffledCodes{"丁", "B", "A丁", "堃", "", "a", "A乙", "乙", "A1", " Z", "A"};

TEST_F(Querying, ReadsBackEveryKindOfValue)
{
    // Values that are easily damaged on the way: a quote, a line break and a character beyond 16
    // bits in the memo, and a picture that starts with a zero byte, hence its explicit length of
    // 2.
    const Assignments values{{"no", "王"},   {"pay", -12.34_d},    {"end", QDate(987, 2, 3)},
                             {"gone", true}, {"note", "a'\r\n𠀋"}, {"photo", Value(QByteArray("\0 ", 2))}};
    const qint64 id = store.insert("staff", values);
    store.insert("STAFF", Record());

    const Table rows = store.from("STAFF").rows();
    EXPECT_EQ(rows[0], store.blank("STAFF").set(values));
    EXPECT_EQ(rows[0].id(), id);
    EXPECT_EQ(rows[1], store.blank("STAFF"));
    EXPECT_FALSE(store.inTransaction());
}

TEST_F(Querying, BoundsAndOrdersTextsByBig5)
{
    addStaff(shuffledCodes);
    const auto staff = [&] { return store.from("STAFF_V"); };
    // The blank added to each bound must not count. For i = 2 the bound is "A ": above gives the
    // codes from "A1" on, below gives "" and " Z", and equal still finds the one "A".
    for (int i = 0; i < codes.size(); ++i) {
        const QString bound = codes[i] + " ";
        // The bound fills the view's AtOrAfter condition. Another condition of that view compares
        // with a text holding a quote and a question mark, which must not be taken for a
        // parameter.
        EXPECT_EQ(column(store.from("STAFF_SV", bound).rows(), "no"), codes.mid(i));
        EXPECT_EQ(column(staff().above("no", bound).rows(), "no"), codes.mid(i + 1));
        EXPECT_EQ(column(staff().below("no", bound).rows(), "no"), codes.first(i));
        EXPECT_EQ(staff().atMost("no", bound).highest("no").text(), codes[i]);
        EXPECT_EQ(staff().atLeast("no", bound).lowest("no").text(), codes[i]);
        EXPECT_EQ(staff().equal("no", bound).count(), 1);
    }
    EXPECT_EQ(column(staff().totals({"no"}, {}), "no"), codes);
    EXPECT_THAT(column(staff().orderBy({"no desc"}).limit(2).rows(), "no"), ElementsAre("堃", "丁"));
    EXPECT_THAT(column(staff().startsWith("no", "A").rows(), "no"), ElementsAre("A", "A1", "A乙", "A丁"));
}

TEST_F(Querying, TakesOnlyItsOwnWildcardsAndNeverCutsABound)
{
    addStaff({"A*", "A[1]", "A1", "a1", "A王", "ABCDEF"});
    const auto like = [&](const char* pattern) {
        return column(store.from("STAFF").like("no", pattern).rows(), "no");
    };
    // The underscore stands for one character, so 王 matches although it is two columns wide; "a1"
    // stays out because case counts.
    EXPECT_THAT(like("A_"), ElementsAre("A*", "A1", "A王"));
    EXPECT_THAT(like("A*"), ElementsAre("A*"));
    EXPECT_THAT(like("%[1%"), ElementsAre("A[1]"));
    // The field holds six columns. A bound cut to that width would become "ABCDEF" and wrongly
    // find that row.
    EXPECT_FALSE(store.find("STAFF", "no", "ABCDEFG"));
    EXPECT_FALSE(store.find("STAFF", "no", "' OR ''='"));
}

TEST_F(Querying, ComparesNumbersFinerOrLargerThanTheField)
{
    const std::vector<Decimal> pays{-1.01_d, -1, 0, 1, 1.01_d};
    for (const Decimal pay : pays)
        store.insert("STAFF", {{"pay", pay}});
    const auto staff = [&] { return store.from("STAFF"); };
    // The field keeps two decimals and seven whole digits, and these bounds go beyond both.
    // Rounding -1.005 to -1.01 would make it equal to a row; unrounded, it lies between -1.01 and
    // -1, so one row is below and none is equal.
    for (const Decimal bound :
         {-1.005_d, -0.001_d, 1_d, 1.005_d, 999999999999999999_d, -999999999999999999_d}) {
        const int below = std::ranges::count_if(pays, [&](Decimal pay) { return pay < bound; });
        const int equal = std::ranges::count(pays, bound);
        EXPECT_THAT((std::vector{staff().below("pay", bound).count(), staff().atMost("pay", bound).count(),
                                 staff().equal("pay", bound).count(), staff().oneOf("pay", {bound}).count(),
                                 staff().notEqual("pay", bound).count(),
                                 staff().atLeast("pay", bound).count(), staff().above("pay", bound).count()}),
                    ElementsAre(below, below + equal, equal, equal, 5 - equal, 5 - below, 5 - below - equal));
    }
    // An empty text as bound sets no limit; taken as zero it would leave only 3 of the 5 rows.
    EXPECT_EQ(staff().atLeast("pay", "").count(), 5);
    EXPECT_EQ(staff().oneOf("pay", {}).count(), 0);
}

TEST_F(Querying, PutsTheEmptyDateFirst)
{
    for (const QDate end : {QDate(2026, 1, 31), QDate(), QDate(2026, 2, 1)})
        store.insert("STAFF", {{"end", end}});
    // A period without a start also takes in the row whose date is empty.
    EXPECT_EQ(store.from("STAFF").within("end", Period{{}, {2026, 1, 31}}).count(), 2);
    EXPECT_EQ(store.from("STAFF").highest("end"), Value(QDate(2026, 2, 1)));
    // No row has gone set, and the lowest of no rows is the empty value of the field's kind.
    EXPECT_EQ(store.from("STAFF").equal("gone", true).lowest("end"), Value(QDate()));
}

TEST_F(Querying, JoinsTheFirstMatchOnly)
{
    // The index on unitno is not unique, so two units may share U1. A plain SQL join would then
    // return each U1 employee twice.
    store.insert("UNIT", {{"unitno", "U1"}, {"unitname", "總務"}});
    store.insert("UNIT", {{"unitno", "U1"}, {"unitname", "人事"}});
    for (const char* unit : {"U1", "U9", "U1"})
        store.insert("STAFF", {{"unitno", unit}, {"pay", 9999999.5_d}});

    EXPECT_THAT(column(store.from("STAFF_V").rows(), "unitname"), ElementsAre("總務", "", "總務"));
    EXPECT_EQ(store.lookup("UNIT", "unitno", "U1", "unitname"), "總務");
    EXPECT_EQ(store.lookup("STAFF", "no", "none", "pay"), Value(0));

    // Sets the view's columns and join anew, with the joined field renamed to unit.
    Query query = store.from("STAFF_V").columns({"pay"}).join({"UNIT", "unitno", {"unitname as unit"}});
    EXPECT_THAT(query.schema().names(), ElementsAre("pay", "unit"));
    // Group 0 is the empty unit of U9. Group 1 adds the two U1 rows: 2 x 9999999.5 = 19999999,
    // more than the seven digits pay itself can hold.
    EXPECT_THAT(query.totals({"unit"}, {"pay"})[1].values(), ElementsAre("總務", 19999999));
    EXPECT_EQ(query.equal("unit", "").sum("pay"), 9999999.5_d);
    // Filtering works on a field that is not among the chosen columns, and a sum over no rows is
    // 0.
    EXPECT_EQ(query.equal("no", "none").sum("pay"), 0);
}

TEST_F(Querying, WritesExactlyTheSelectedRows)
{
    addStaff({"C", "A", "B", "D"});
    // The limit follows the view's order, not that of insertion: above "A" come B, C and D, and
    // the first two are written, with 2.555 rounded to 2.56.
    EXPECT_EQ(store.from("STAFF_V").above("no", "A").limit(2).update({{"pay", 2.555_d}}), 2);
    EXPECT_THAT(column(store.from("STAFF_V").rows(), "pay"), ElementsAre("0", "2.56", "2.56", "0"));
    // Both conditions must hold: A still has pay 0 and goes, B has 2.56 and stays.
    EXPECT_EQ(store.from("STAFF").where("t.no = ? OR t.no = ?", {"A", "B"}).equal("pay", 0).remove(), 1);
    // Id 2 was A, the second row added, which has just been removed.
    EXPECT_FALSE(store.update("STAFF", 2, {{"pay", 1}}));

    // STAFF_SV is not declared as writing, so both removal and insertion through it are refused.
    EXPECT_THROW(store.from("STAFF_SV").remove(), Failure);
    EXPECT_THROW(store.insert("STAFF_SV", {{"no", "E"}}), Failure);
    EXPECT_EQ(store.from("STAFF").count(), 3);
}

TEST_F(Querying, LetsAVisitorRunTheSameQuery)
{
    addStaff({"A", "B", "C"});
    int visits = 0;
    const Query all = store.from("STAFF");
    // The inner run must not disturb the outer one's position: 3 rows times 3 rows make 9 visits.
    all.forEach([&](const Record&) { all.forEach([&](const Record&) { ++visits; }); });
    EXPECT_EQ(visits, 9);

    EXPECT_THROW(all.forEach([](const Record&) { throw Failure("stop"); }), Failure);
    EXPECT_FALSE(store.inTransaction());
}

using Navigating = StoreFixture;

TEST_F(Navigating, VisitsEveryRowInOrderBothWays)
{
    EXPECT_FALSE(Navigator(store, "STAFF_V", "no").first());
    // Each code occurs twice, so the sort field alone cannot tell where the walk stands; stepping
    // on it alone would skip a twin or stay on it for good.
    addStaff(shuffledCodes + shuffledCodes);
    store.from("STAFF").startsWith("no", "A").update({{"pay", -1}});

    // By pay there are long runs of equal values, 8 rows at -1 and 14 at 0. The empty name splits
    // into no sort fields, which stands for the table's own order.
    for (const QString field : {"no", "pay", ""}) {
        std::vector<qint64> expected, forward, back;
        for (const Record& row : store.from("STAFF").orderBy(field.split(u' ', Qt::SkipEmptyParts)).rows())
            expected.push_back(row.id());
        const Navigator navigator(store, "STAFF_V", field);
        for (auto row = navigator.first(); row; row = navigator.after(*row))
            forward.push_back(row->id());
        // Rows found from the end are put in front, so both walks compare with the same list.
        for (auto row = navigator.last(); row; row = navigator.before(*row))
            back.insert(back.begin(), row->id());
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(back, expected);
    }
}

TEST_F(Navigating, StepsFromARowThatIsGone)
{
    addStaff({"A", "B", "C"});
    // The record is a copy that outlives its row; the navigator must find its place from the
    // values in it, not by looking the row up.
    const Record gone = *store.find("STAFF", "no", "B");
    store.remove("STAFF", gone.id());
    EXPECT_EQ(Navigator(store, "STAFF", "no").after(gone)->text("no"), "C");
    EXPECT_EQ(Navigator(store, "STAFF", "no").before(gone)->text("no"), "A");
}

// How much SQLite does for the work, in steps of its virtual machine: the same on any machine.
qint64 stepsOf(Store& store, const std::function<void()>& work)
{
    sqlite3* const handle = store.connection().handle();
    qint64 steps = 0;
    // An interval of 1 has SQLite call back at every step it can. Returning 0 lets the statement
    // go on; another value would interrupt it.
    sqlite3_progress_handler(
        handle, 1,
        [](void* count) {
            ++*static_cast<qint64*>(count);
            return 0;
        },
        &steps);
    work();
    // The handler holds a pointer to the local counter, so it has to be taken off before this
    // function returns.
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return steps;
}

TEST_F(Navigating, DoesNotReadTheWholeTable)
{
    addStaff(codes);
    store.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                  "INSERT INTO STAFF (no) SELECT printf('%06d', i) FROM n");
    // No index helps a pattern that begins with a wildcard, so this count reads every row and
    // gives the cost of a full scan.
    const qint64 scan = stepsOf(store, [&] { store.from("STAFF").like("no", "%x").count(); });

    const Navigator navigator(store, "STAFF_V", "no");
    // Both ends and the middle are tried. A two-hundredth of the scan is the share of about a
    // thousand rows, ample for an index search but not for reading on from the start.
    for (const Record& row : {*navigator.first(), *navigator.last(), *store.find("STAFF", "no", "100000")}) {
        EXPECT_LT(stepsOf(store, [&] { navigator.after(row); }), scan / 200);
        EXPECT_LT(stepsOf(store, [&] { navigator.before(row); }), scan / 200);
    }
    EXPECT_LT(stepsOf(store, [&] { navigator.last(); }), scan / 200);
}

} // namespace
} // namespace semox
