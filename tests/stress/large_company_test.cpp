// The large sample: ten thousand employees and five years of books.

#include "maintenance/rules/backup.h"
#include "runtime/output/report_run.h"
#include "sample/sample.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/statistics.h"
#include "support/clerk.h"
#include "support/timing.h"
#include "tax/rules/check_register.h"
#include "tax/rules/filing.h"
#include "tax/rules/statement.h"

#include <QDirIterator>
#include <QElapsedTimer>

namespace semox {
namespace {

class LargeCompany : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        writeSample(folder_->path(), largeSample);
    }
    static void TearDownTestSuite() { delete std::exchange(folder_, nullptr); }

    // Each test works on a copy of its own.
    LargeCompany()
    {
        const QDir from(folder_->path());
        const QDir to(copy_.path());
        for (QDirIterator file(from.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
            const QString relative = from.relativeFilePath(file.next());
            to.mkpath(QFileInfo(relative).path());
            EXPECT_TRUE(QFile::copy(from.filePath(relative), to.filePath(relative)))
                << relative.toStdString();
        }
        office_.emplace(copy_.path());
    }

    Office& office() { return *office_; }

private:
    static QTemporaryDir* folder_;
    QTemporaryDir copy_;
    std::optional<Office> office_;
};

QTemporaryDir* LargeCompany::folder_ = nullptr;

std::map<QString, qint64> rowsPerTable(Store& store)
{
    std::map<QString, qint64> counts;
    for (const DatabaseDef& database : catalogue().databases())
        for (const TableDef& table : database.tables)
            counts[table.name] = store.from(table.name).count();
    return counts;
}

TEST_F(LargeCompany, ShowsTheFirstPageOfEachEmployeeReportWithinASecond)
{
    ASSERT_GE(office().store().from("SALES").count(), 10'000);
    for (const char* screen : {"psales", "psalesd", "pbirth", "psaltel", "psalsrv", "psalunm", "plabelc",
                               "psaitem", "psalmv", "ppaymv", "psaleft"}) {
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 2; ++run) {
            Clerk clerk;
            clerk.open(screen);
            QElapsedTimer timer;
            timer.start();
            const std::vector<Report> reports = clerk.reports();
            ASSERT_EQ(reports.size(), 1u) << screen;
            const report::Pages pages = pagesOf(withStandardValues(reports.front()));
            EXPECT_FALSE(pages.at(0).texts.empty()) << screen;
            quickest = std::min(quickest, timer.elapsed());
        }
        EXPECT_LT(quickest, withinMilliseconds(1000)) << screen;
    }
}

// In milliseconds, the quicker of two tries, so that a first fetch into the file cache does not count.
qint64 quickestOf(const std::function<void()>& work)
{
    return quickest(work, 2) / 1'000'000;
}

TEST_F(LargeCompany, TheCardOpensStepsFindsAndPicksWithoutAPause)
{
    Clerk clerk;
    QElapsedTimer timer;
    timer.start();
    clerk.open("sales");
    EXPECT_LT(timer.elapsed(), withinMilliseconds(500));
    EXPECT_LT(quickestOf([&] { clerk.press("尾筆").press("首筆").press("下筆"); }), withinMilliseconds(500));
    EXPECT_LT(quickestOf([&] {
                  clerk.press("查詢").type("中文姓名", "王").press("確定");
                  clerk.closeModalWindows();
              }),
              withinMilliseconds(500));
    EXPECT_LT(quickestOf([&] {
                  clerk.press("新增").key(Qt::Key_F2);
                  clerk.closeModalWindows();
                  clerk.press("還原");
              }),
              withinMilliseconds(500));
}

TEST_F(LargeCompany, AnApplicationForEveryEmployeeIsFilledAndSavedInAboutASecond)
{
    Clerk clerk;
    clerk.open("seapply1").press("新增").type("科目代號", "S01");
    QElapsedTimer timer;
    timer.start();
    clerk.press("代員工").type("金        額", "1000").press("確定");
    EXPECT_LT(timer.elapsed(), withinMilliseconds(1000));
    EXPECT_GE(clerk.grid().rows().size(), 10'000u);

    timer.restart();
    clerk.press("存檔");
    EXPECT_LT(timer.elapsed(), withinMilliseconds(1500));
    EXPECT_EQ(clerk.answer(Answer::No), "存檔完畢!是否繼續");
    EXPECT_GE(office().store().from("SEAPITEM").equal("tradeno", clerk.shown("申請單號")).count(), 10'000);
}

// The money of a year: posting a month's allocation for everyone, the statistics, the withholding
// statement's read-in and the media-filing file.
TEST_F(LargeCompany, WorksThroughAYearOfMoneyWithinASecondEach)
{
    office().setFlag({5, 9}, "1");
    office().setFlag({5, 10}, "0");
    Store& store = office().store();
    const Flags& flags = session().flags();
    const Period year{{2025, 1, 1}, {2025, 12, 31}};
    const subsidy::LineSelection lines{
        year, {"", "ZZZZZZZZZZ"}, CodeRange{"", "ZZZZZZZZZZ"}, CodeRange{"", "ZZZZZZZZZZ"}};
    const auto milliseconds = quickestOf;

    Document allocation(store.catalogue(), subsidy::allocationShape);
    allocation.header().set({{"tradeno", "B99999"}, {"tradedate", QDate(2026, 12, 26)}});
    for (const Record& employee : store.from("SALES").columns({"salesno", "mdeptno"}).limit(10'000).rows())
        allocation.lines().append(
            {{"salesno", employee["salesno"]}, {"mdeptno", employee["mdeptno"]}, {"saleprice", 123.45_d}});
    ASSERT_EQ(allocation.lines().size(), 10'000);
    std::map<QString, qint64> times; // in milliseconds

    // Saved new, then read again and saved as edited, under the same voucher.
    std::optional<Document> stored;
    times["allocation"] = milliseconds([&] {
        subsidy::saveAllocation(store, flags, stored ? *stored : allocation, subsidy::VoucherLines::Itemised);
        stored = Document::find(store, subsidy::allocationShape, "B99999");
    });
    const Value voucher = stored->header()["cashno"];
    // Each line's 123.45 counts in whole dollars, as the amount decimals say.
    EXPECT_EQ(store.find("CASH", "tradeno", voucher)->number("tprice"), 1'230'000);
    EXPECT_EQ(store.from("CASHI").equal("tradeno", voucher).count(), 10'000);

    times["subsidyTotals"] = milliseconds([&] { subsidy::subsidyTotals(store, lines); });
    times["allocationTotals"] = milliseconds([&] {
        subsidy::allocationTotals(store, {lines.period, lines.employees, {}, lines.units});
    });
    times["unitTotals"] = milliseconds([&] {
        subsidy::unitTotals(store, {lines.period, lines.employees, {}, lines.units},
                            {.item = store.from("SEAPITEM").lowest("seitemno").text()});
    });
    times["schoolLevelTotals"] = milliseconds([&] { subsidy::schoolLevelTotals(store, lines, false); });
    times["checkRegister"] = milliseconds([&] {
        tax::checkRegister(store, {.employees = lines.employees, .units = *lines.units, .year = "0114"});
    });
    Table statement;
    times["readIn"] = milliseconds([&] { statement = tax::readIn(store, year, -1'000'000); });
    ASSERT_GE(statement.size(), 9'000);

    // Everyone who had a line that year, with what was paid out to them.
    store.insert("TAXLT", {{"tradeno", "T99999"}, {"fmt", "92"}, {"tyear", "0150"}});
    for (Record& line : statement)
        line.set({{"tradeno", "T99999"}, {"amounta", line["pricea"]}, {"tamount", line["pricea"]}});
    store.insertAll("TAXITEM", statement);
    tax::Filing filing;
    times["filing"] = milliseconds([&] {
        filing = tax::makeFiling(store, tax::Withholder(flags),
                                 {.year = "0150", .withTotals = true, .today = QDate(2026, 1, 9)});
    });
    EXPECT_EQ(filing.bytes.size(), (statement.size() + 1) * 162);
    for (const auto& [work, time] : times)
        EXPECT_LT(time, withinMilliseconds(1000)) << work.toStdString();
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

    office().store().from("SALES").remove();
    office().store().from("SAITEM").remove();
    settings.company.title = "備份後";
    session().saveSettings(settings);

    steps = 0;
    maintenance::restore(session(), {"bak", "data"}, counted);
    EXPECT_GT(steps, 10);
    EXPECT_EQ(rowsPerTable(session().store()), before);
    EXPECT_EQ(session().settings().company.title, "備份時");
    EXPECT_EQ(readSettings(session().installation().settingsFile()).company.title, "備份時");
}

} // namespace
} // namespace semox
