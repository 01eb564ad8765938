// The large sample: ten thousand employees and five years of books. How quickly the work goes is
// measured by tools/bench; these tests check that it comes out right at this size.

#include "maintenance/rules/backup.h"
#include "runtime/output/report_run.h"
#include "sample/sample.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/statistics.h"
#include "support/clerk.h"
#include "tax/rules/check_register.h"
#include "tax/rules/filing.h"
#include "tax/rules/statement.h"

#include <QDirIterator>

namespace semox {
namespace {

// The sample is written once for the whole suite and copied for each test, so a test may empty
// tables or save without touching what the others start from.
class LargeCompany : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        writeSample(folder_->path(), largeSample);
    }
    // Clears the pointer before the folder object is deleted, whose destructor removes the files.
    static void TearDownTestSuite() { delete std::exchange(folder_, nullptr); }

    // Each test works on a copy of its own.
    LargeCompany()
    {
        const QDir from(folder_->path());
        const QDir to(copy_.path());
        // Makes each subfolder before copying into it, since QFile::copy does not.
        for (QDirIterator file(from.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
            const QString relative = from.relativeFilePath(file.next());
            to.mkpath(QFileInfo(relative).path());
            // An ASSERT macro cannot stand in a constructor, so a failed copy is noted and the
            // loop goes on.
            EXPECT_TRUE(QFile::copy(from.filePath(relative), to.filePath(relative)))
                << relative.toStdString();
        }
        office_.emplace(copy_.path());
    }

    Office& office() { return *office_; }

private:
    static QTemporaryDir* folder_;
    // Declared before the office and so destroyed after it: the folder is removed only once the
    // office is gone.
    QTemporaryDir copy_;
    std::optional<Office> office_;
};

QTemporaryDir* LargeCompany::folder_ = nullptr;

// Counts rows and does not look at their contents. An empty table gets an entry of 0, so one that
// loses all its rows still shows in a comparison.
std::map<QString, qint64> rowsPerTable(Store& store)
{
    std::map<QString, qint64> counts;
    for (const DatabaseDef& database : catalogue().databases())
        for (const TableDef& table : database.tables)
            counts[table.name] = store.from(table.name).count();
    return counts;
}

TEST_F(LargeCompany, ShowsTheFirstPageOfEachEmployeeReport)
{
    ASSERT_GE(office().store().from("SALES").count(), 10'000);
    for (const char* screen : {"psales", "psalesd", "pbirth", "psaltel", "psalsrv", "psalunm", "plabelc",
                               "psaitem", "psalmv", "ppaymv", "psaleft"}) {
        Clerk clerk;
        clerk.open(screen);
        const std::vector<Report> reports = clerk.reports();
        // Stops here if there is no report, because front() on an empty vector is undefined.
        ASSERT_EQ(reports.size(), 1u) << screen;
        const report::Pages pages = pagesOf(withStandardValues(reports.front()));
        EXPECT_FALSE(pages.at(0).texts.empty()) << screen;
    }
}

TEST_F(LargeCompany, TheCardStepsFindsAndPicksAmongAllEmployees)
{
    Store& store = office().store();
    Clerk clerk;
    clerk.open("sales").press("尾筆");
    EXPECT_EQ(clerk.shown("員工代號"), store.from("SALES").highest("salesno").text());
    clerk.press("首筆");
    EXPECT_EQ(clerk.shown("員工代號"), store.from("SALES").lowest("salesno").text());
    clerk.press("下筆");
    // Asks only that the step goes upward, not that it lands on the very next code.
    EXPECT_GT(clerk.shown("員工代號"), store.from("SALES").lowest("salesno").text());

    clerk.press("查詢").type("中文姓名", "王").press("確定");
    ASSERT_EQ(clerk.showing(), "looksales");
    const QStringList found = clerk.column("員工名稱");
    EXPECT_GT(found.size(), 100);
    // This would also hold for an empty list, which is why the count is checked first.
    EXPECT_TRUE(std::ranges::all_of(found, [](const QString& name) { return name.contains("王"); }));
    clerk.closeModalWindows();

    clerk.press("新增").key(Qt::Key_F2);
    EXPECT_NE(clerk.showing(), "sales");
    EXPECT_GT(clerk.grid().rows().size(), 9'000u);
    clerk.closeModalWindows();
    clerk.press("還原");
    EXPECT_EQ(clerk.showing(), "sales");
}

TEST_F(LargeCompany, AnApplicationForEveryEmployeeIsFilledAndSaved)
{
    Clerk clerk;
    clerk.open("seapply1").press("新增").type("科目代號", "S01");
    clerk.press("代員工").type("金        額", "1000").press("確定");
    EXPECT_GE(clerk.grid().rows().size(), 10'000u);

    clerk.press("存檔");
    // After the No, the form must still show the number by which the stored lines are then
    // counted.
    EXPECT_EQ(clerk.answer(Answer::No), "存檔完畢!是否繼續");
    EXPECT_GE(office().store().from("SEAPITEM").equal("tradeno", clerk.shown("申請單號")).count(), 10'000);
}

// The money of a year: posting a month's allocation for everyone, the statistics, the withholding
// statement's read-in and the media-filing file.
TEST_F(LargeCompany, WorksThroughAYearOfMoney)
{
    office().setFlag({5, 9}, "1");
    office().setFlag({5, 10}, "0");
    Store& store = office().store();
    const Flags& flags = session().flags();
    const Period year{{2025, 1, 1}, {2025, 12, 31}};
    const subsidy::LineSelection lines{
        year, {"", "ZZZZZZZZZZ"}, CodeRange{"", "ZZZZZZZZZZ"}, CodeRange{"", "ZZZZZZZZZZ"}};

    // Dated outside the year used below, so the statistics are asked about the sample's own books,
    // not about this document.
    Document allocation(store.catalogue(), subsidy::allocationShape);
    allocation.header().set({{"tradeno", "B99999"}, {"tradedate", QDate(2026, 12, 26)}});
    // The limit fixes the number of lines, so that the totals further down are exact however many
    // more employees there are.
    for (const Record& employee : store.from("SALES").columns({"salesno", "mdeptno"}).limit(10'000).rows())
        allocation.lines().append(
            {{"salesno", employee["salesno"]}, {"mdeptno", employee["mdeptno"]}, {"saleprice", 123.45_d}});
    ASSERT_EQ(allocation.lines().size(), 10'000);

    // Saved new, then read again and saved as edited, under the same voucher.
    std::optional<Document> stored;
    // The first round saves the document built above; the second saves what was read back, since
    // stored is set by then.
    for (int save = 0; save < 2; ++save) {
        subsidy::saveAllocation(store, flags, stored ? *stored : allocation, subsidy::VoucherLines::Itemised);
        stored = Document::find(store, subsidy::allocationShape, "B99999");
    }
    // The voucher's total tells how the rounding went: line by line, 10'000 times 123 makes
    // 1'230'000, while the unrounded sum would be 1'234'500.
    const Value voucher = stored->header()["cashno"];
    // Each line's 123.45 counts in whole dollars, as the amount decimals say.
    EXPECT_EQ(store.find("CASH", "tradeno", voucher)->number("tprice"), 1'230'000);
    // Had the second save added its lines to those of the first, there would be 20'000.
    EXPECT_EQ(store.from("CASHI").equal("tradeno", voucher).count(), 10'000);

    // Kept as functions, so that each runs inside the loop and a failure names it.
    const std::pair<const char*, std::function<Report()>> statistics[] = {
        {"subsidyTotals", [&] { return subsidy::subsidyTotals(store, lines); }},
        {"allocationTotals",
         [&] {
             return subsidy::allocationTotals(store, {lines.period, lines.employees, {}, lines.units});
         }},
        {"unitTotals",
         [&] {
             return subsidy::unitTotals(store, {lines.period, lines.employees, {}, lines.units},
                                        {.item = store.from("SEAPITEM").lowest("seitemno").text()});
         }},
        {"schoolLevelTotals", [&] { return subsidy::schoolLevelTotals(store, lines, false); }},
        {"checkRegister",
         [&] {
             return tax::checkRegister(store,
                                       {.employees = lines.employees, .units = *lines.units, .year = "0114"});
         }},
    };
    for (const auto& [work, statistic] : statistics)
        EXPECT_FALSE(statistic().rows.empty()) << work;
    const Table statement = tax::readIn(store, year, -1'000'000);
    ASSERT_GE(statement.size(), 9'000);

    // Everyone who had a line that year, with what was paid out to them.
    store.insert("TAXLT", {{"tradeno", "T99999"}, {"fmt", "92"}, {"tyear", "0150"}});
    // A copy takes the number of the header just inserted, which ties its lines to the year 0150
    // that the filing asks for.
    Table paid = statement;
    for (Record& line : paid)
        line.set({{"tradeno", "T99999"}, {"amounta", line["pricea"]}, {"tamount", line["pricea"]}});
    store.insertAll("TAXITEM", paid);
    const tax::Filing filing = tax::makeFiling(
        store, tax::Withholder(flags), {.year = "0150", .withTotals = true, .today = QDate(2026, 1, 9)});
    // Each line makes one record of 162 bytes, and there is one record more: 9'000 lines would
    // give 9'001 times 162, or 1'458'162 bytes.
    EXPECT_EQ(filing.bytes.size(), (statement.size() + 1) * 162);
}

TEST_F(LargeCompany, BacksUpAndRestoresEveryRowAndTheSettingsWithProgress)
{
    const std::map<QString, qint64> before = rowsPerTable(office().store());
    Settings settings = session().settings();
    settings.company.title = "備份時";
    session().saveSettings(settings);

    int steps = 0;
    const CopyProgress counted = [&](int, int) { ++steps; };
    maintenance::backUp(session(), {"data", "bak"}, counted);
    EXPECT_GT(steps, 10);

    // Without these losses and the new title, a restore that did nothing would pass the checks
    // below.
    office().store().from("SALES").remove();
    office().store().from("SAITEM").remove();
    settings.company.title = "備份後";
    session().saveSettings(settings);

    // Counted afresh, so that the backup's steps cannot stand in for those of the restore.
    steps = 0;
    maintenance::restore(session(), {"bak", "data"}, counted);
    EXPECT_GT(steps, 10);
    EXPECT_EQ(rowsPerTable(session().store()), before);
    // Looked up twice, in the running session and in the settings file itself, since the one being
    // right would not prove the other.
    EXPECT_EQ(session().settings().company.title, "備份時");
    EXPECT_EQ(readSettings(session().installation().settingsFile()).company.title, "備份時");
}

} // namespace
} // namespace semox
