// A screen over a big file must answer as quickly as over a small one.
#include "support/clerk.h"
#include "support/timing.h"

namespace semox {
namespace {

void addVouchers(const Office& office, int count, int linesOfTheFirst)
{
    office.store().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO CASH (tradeno, datadate, ttype) "
                           "SELECT printf('V%05d', i), '2026-12-01', 1 FROM n",
                           {count});
    office.store().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO CASHI (tradeno, datadate, ttype, line_no, rem) "
                           "SELECT 'V00001', '2026-12-01', 1, i, printf('第%d行', i) FROM n",
                           {linesOfTheFirst});
}

// What the clerk waits for, in nanoseconds: a step on, a step back, and the way to the first record.
qint64 stepping(int headers)
{
    const Office office;
    addVouchers(office, headers, 1);
    Clerk clerk;
    clerk.open("cash").press("尾筆");
    return quickest([&] { clerk.press("上筆").press("上筆").press("下筆"); });
}

TEST(BigFiles, ANavigatorStepsThroughFiftyThousandHeadersAsThroughAHundred)
{
    const qint64 few = stepping(100);
    const qint64 many = stepping(50'000);
    EXPECT_LT(many, 3 * few + 30'000'000) << few << " ns against " << many << " ns";
}

// Going to the last line, inserting one before it and deleting it again, in nanoseconds.
qint64 workingLines(int lines)
{
    const Office office;
    addVouchers(office, 1, lines);
    Clerk clerk;
    clerk.open("cash").press("修改").clickCell(0, "摘要說明");
    const qint64 time = quickest([&] {
        clerk.key(Qt::Key_End, Qt::ControlModifier).key(Qt::Key_Up);
        clerk.press("插入一行").press("刪除一行");
    });
    EXPECT_EQ(clerk.grid().rows().size(), lines);
    EXPECT_EQ(clerk.cell(lines - 1, "摘要說明"), QString("第%1行").arg(lines));
    clerk.press("存檔").answer(Answer::No);
    EXPECT_EQ(office.stored("CASHI", {"line_no"}).size(), lines);
    return time;
}

TEST(BigFiles, AGridOfTenThousandLinesIsWorkedWithoutAPause)
{
    const qint64 few = workingLines(100);
    const qint64 many = workingLines(10'000);
    EXPECT_LT(many, 3 * few + 50'000'000) << few << " ns against " << many << " ns";
}

} // namespace
} // namespace semox
