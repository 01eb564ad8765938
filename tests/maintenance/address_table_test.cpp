/*
 * Drives the address screen as a clerk would, then reads the ADDR table to see what was stored.
 * Counties and districts share that table and its numbers: a district's fatherno is its county's
 * serno. The county and district fields choose which level the screen loads, and 存檔 stores the
 * rows.
 */
#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;

struct AddressTable : testing::Test {
    Clerk& pick(const char* field, const char* place)
    {
        return clerk.doubleClick(*clerk.field(field).editor()).pick(place);
    }
    QStringList places() const { return office.stored("ADDR", {"serno", "fatherno", "name", "type"}); }

    Office office;
    Clerk clerk;
};

TEST_F(AddressTable, AnEmptyTableCanBeFilledLevelByLevel)
{
    EXPECT_FALSE(clerk.open("addredit").canPress("存檔"));
    EXPECT_EQ(clerk.press("代入資料").dismiss(), "無此期間資料");
    // Row 1 is typed but not ticked under 更新, so the save leaves it out.
    clerk.typeCell(0, "名稱", "台北市")
        .clickCell(0, "更新")
        .typeCell(1, "名稱", "未勾選")
        .press("存檔")
        .answer(Answer::Yes);
    EXPECT_FALSE(clerk.canPress("存檔"));

    pick("county", "台北市").press("代入資料").dismiss();
    // The county is cleared between loading and saving, yet the row is stored under 00001, the
    // parent it was loaded for.
    clerk.typeCell(0, "名稱", "中正區")
        .clickCell(0, "更新")
        .type("county", "")
        .press("存檔")
        .answer(Answer::Yes);
    EXPECT_THAT(places(), ElementsAre("00001||台北市|", "00002|00001|中正區|"));
    EXPECT_THAT(clerk.press("代入資料").column("名稱"), ElementsAre("台北市"));
}

TEST_F(AddressTable, NewPlacesTakeNumbersThatNoOtherLevelHas)
{
    office.add("ADDR", {{{"serno", "00001"}, {"name", "台北市"}},
                        {{"serno", "00002"}, {"fatherno", "00001"}, {"name", "中正"}, {"type", "2"}},
                        {{"serno", "00004"}, {"name", "新北市"}},
                        {{"serno", "00009"}, {"fatherno", "00004"}, {"name", "板橋區"}}});
    clerk.open("addredit");
    pick("county", "新北市");
    pick("district", "板橋區");
    // Going back to another county must drop the district picked before, or the new rows would
    // hang under 00009.
    pick("county", "台北市").press("代入資料").typeCell(0, "名稱", "中正區").clickCell(0, "更新");
    clerk.key(Qt::Key_R, Qt::ControlModifier).typeCell(1, "名稱", "大安區");
    clerk.key(Qt::Key_R, Qt::ControlModifier).typeCell(2, "名稱", "信義區").press("存檔").answer(Answer::No);
    // The first new district takes 00003, one past its sibling 00002. As 00004 is a county's, the
    // second takes 00010, one past the highest number on file.
    EXPECT_THAT(places(), ElementsAre("00001||台北市|", "00002|00001|中正區|2", "00004||新北市|",
                                      "00009|00004|板橋區|", "00003|00001|大安區|2", "00010|00001|信義區|2"));
    EXPECT_EQ(clerk.showing(), "");
}

TEST_F(AddressTable, NothingIsSavedWhenTheNumbersRunOut)
{
    office.add("ADDR", {{{"serno", "99999"}, {"name", "台北"}}});
    clerk.open("addredit").press("代入資料").typeCell(0, "名稱", "台北市").clickCell(0, "更新");
    // The added row would need a number past 99999. Its failure holds back the ticked renaming in
    // row 0 too.
    EXPECT_EQ(clerk.key(Qt::Key_R, Qt::ControlModifier).press("存檔").dismiss(), "地址序號已用完,無法再新增");
    EXPECT_THAT(places(), ElementsAre("99999||台北|"));
}

} // namespace
} // namespace semox
