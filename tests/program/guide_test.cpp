// The user guide's set-up of a new year, followed on a new installation as a clerk reads it, up to the first
// allocation of the welfare fund and the income voucher that it posts.

#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;

class NewClerk : public testing::Test {
protected:
    void fillList(const char* screen, const QStringList& columns, const QStringList& row)
    {
        clerk.open(screen).press("修改");
        for (int column = 0; column < columns.size(); ++column)
            clerk.typeCell(0, columns[column], row[column]);
        EXPECT_EQ(clerk.press("存檔").dismiss(), "存檔完畢!");
        clerk.press("離開");
    }

    Office office;
    Clerk clerk;
};

TEST_F(NewClerk, ReachesASavedAllocationByTheGuidesSteps)
{
    // Step 2: allocations post their income voucher.
    clerk.open("setmark").choose("[22]補助撥出撥入是否直接轉收支單", "是").press("確定").dismiss();
    // Step 4: an employee with a base salary.
    clerk.open("sales").press("新增").type("員工代號", "E1").type("中文姓名", "王大明");
    clerk.page("薪資設定").type("底薪", "40000").press("存檔").answer(Answer::No);
    clerk.press("離開");
    // Steps 5 and 6: the income account, and the subsidy item that names it.
    fillList("costi", {"科目代號", "科目名稱"}, {"4101", "職工福利金提撥"});
    fillList("seitem", {"科目代號", "科目名稱", "費用科目"}, {"S90", "福利金提撥", "4101"});

    clerk.open("sebpay").press("新增");
    // The account itself is no subsidy item: the allocation takes the item that names it.
    EXPECT_EQ(clerk.type("科目代號", "4101").key(Qt::Key_Return).dismiss(), "此資料不在檔內");
    clerk.type("科目代號", "").key(Qt::Key_F2);
    EXPECT_EQ(clerk.key(Qt::Key_Escape).showing(), "seekseitem");
    EXPECT_EQ(clerk.alt('Y').shown("科目代號"), "S90");
    clerk.press("代員工").type("撥入比例", "0.5").press("確定");
    clerk.press("存檔").answer(Answer::No);

    EXPECT_THAT(office.stored("SEBPAY", {"tradeno", "seitemno", "totpay", "cashno"}),
                ElementsAre("B00001|S90|200|C00001"));
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "itemno", "tpricea"}), ElementsAre("C00001|4101|200"));
}

// Their buttons are pictures without a letter; the guide names the keys that press them.
TEST_F(NewClerk, LeavesTheWindowsOfPictureButtonsByAltNAndNeverByEscape)
{
    for (const char* window : {"seekseitem", "setmark", "settitle", "pbackup", "preduce", "logout"}) {
        clerk.open(window);
        EXPECT_EQ(clerk.key(Qt::Key_Escape).showing(), window);
        EXPECT_EQ(clerk.alt('N').showing(), "") << window;
    }
}

} // namespace
} // namespace semox
