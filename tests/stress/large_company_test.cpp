// The large sample: ten thousand employees and five years of books.

#include "maintenance/rules/backup.h"
#include "runtime/output/report_run.h"
#include "sample/sample.h"
#include "support/clerk.h"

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
        EXPECT_LT(quickest, 1000) << screen;
    }
}

// The quickest of two tries, so that a first fetch into the file cache does not count.
qint64 quickestOf(const std::function<void()>& work)
{
    qint64 quickest = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        quickest = std::min(quickest, timer.elapsed());
    }
    return quickest;
}

TEST_F(LargeCompany, TheCardOpensStepsFindsAndPicksWithoutAPause)
{
    Clerk clerk;
    QElapsedTimer timer;
    timer.start();
    clerk.open("sales");
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_LT(quickestOf([&] { clerk.press("尾筆").press("首筆").press("下筆"); }), 500);
    EXPECT_LT(quickestOf([&] {
                  clerk.press("查詢").type("中文姓名", "王").press("確定");
                  clerk.closeModalWindows();
              }),
              500);
    EXPECT_LT(quickestOf([&] {
                  clerk.press("新增").key(Qt::Key_F2);
                  clerk.closeModalWindows();
                  clerk.press("還原");
              }),
              500);
}

TEST_F(LargeCompany, AnApplicationForEveryEmployeeIsFilledAndSavedInAboutASecond)
{
    Clerk clerk;
    clerk.open("seapply1").press("新增").type("科目代號", "S01");
    QElapsedTimer timer;
    timer.start();
    clerk.press("代員工").type("金        額", "1000").press("確定");
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_GE(clerk.grid().rows().size(), 10'000u);

    timer.restart();
    clerk.press("存檔");
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_EQ(clerk.answer(Answer::No), "存檔完畢!是否繼續");
    EXPECT_GE(office().store().from("SEAPITEM").equal("tradeno", clerk.shown("申請單號")).count(), 10'000);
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
