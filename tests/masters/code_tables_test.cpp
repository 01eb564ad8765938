/*
 * Edits small code tables in a grid and checks that changes reach the store only through 存檔, all
 * of them or none. The clerk types into cells, and the outcome is read from the grid and from the
 * office's tables.
 */
#include "support/clerk.h"
#include "support/failures.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct CodeTables : testing::Test {
    Office office;
    Clerk clerk;
};

TEST_F(CodeTables, HoldTheirChangesUntilSaveAndDropRowsWithoutACode)
{
    office.add("SCHD", {{{"sno", "1"}, {"schname", "國小"}}, {{"sno", "2"}, {"schname", "國中"}}});
    clerk.open("schd").press("修改").typeCell(0, "校別", "小學").typeCell(2, "編號", "3").press("還原");
    EXPECT_THAT(clerk.column("校別"), ElementsAre("國小", "國中"));

    // Clearing the code of the first row drops it, and the last name typed has no code and goes
    // too. Code 0 then sorts before 2.
    clerk.alt('E').typeCell(0, "編號", "").typeCell(2, "編號", "0\n幼兒園\n\n沒有編號");
    EXPECT_FALSE(clerk.canPress("離開"));
    EXPECT_EQ(clerk.alt('S').dismiss(), "存檔完畢!");
    EXPECT_THAT(clerk.column("校別"), ElementsAre("幼兒園", "國中"));
}

TEST_F(CodeTables, AFailedSaveStoresNothingAndKeepsTheEditsForTheNextTry)
{
    office.add("BANK", {{{"bankno", "004"}}});
    clerk.open("bank").press("修改").typeCell(0, "銀行名稱", "臺銀").typeCell(1, "銀行代號", "x1");
    EXPECT_EQ(clerk.cell(1, "銀行代號"), "X1");
    FailingWrites failing(office.store(), "BANK");
    EXPECT_TRUE(clerk.press("存檔").dismiss().startsWith("存檔不成功!請重存!"));
    // Neither the new name nor the new row may be stored when the write fails.
    EXPECT_THAT(office.stored("BANK", {"bankno", "bankname"}), ElementsAre("004|"));
    EXPECT_EQ(clerk.screen().mode(), Mode::Edit);
    EXPECT_THAT(clerk.column("銀行代號"), ElementsAre("004", "X1"));

    failing.mend();
    EXPECT_EQ(clerk.press("存檔").dismiss(), "存檔完畢!");
    EXPECT_THAT(office.stored("BANK", {"bankno", "bankname"}), ElementsAre("004|臺銀", "X1|"));
}

TEST_F(CodeTables, KindsRefuseRepeatsAndAreNumberedInCodeOrder)
{
    clerk.open("kind").press("修改").keys("\nB\n外籍\n\nB\n本國").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "身份別代號已重複B");
    clerk.typeCell(1, "身份別代號", "A").press("存檔").dismiss();
    EXPECT_THAT(office.stored("KIND", {"line_no", "kindno", "kindname"}),
                ElementsAre("1|A|本國", "2|B|外籍"));
}

} // namespace
} // namespace semox
