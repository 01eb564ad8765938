// The entry family, worked through two of its members: the voucher and the single-table unit screen.

#include "platform/desktop/desktop.h"
#include "runtime/ui/look.h"
#include "support/clerk.h"
#include "support/failures.h"

#include <QHeaderView>
#include <QRawFont>

namespace semox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three vouchers, of which only V1 has lines: numbers 1 to 3 with the accounts A, B and C. Tests
// rely on this, for instance when stepping to the second voucher must leave the grid empty.
struct EntryFamily : testing::Test {
    EntryFamily()
    {
        office.add("COSTI", {{{"itemno", "A"}}, {{"itemno", "B"}}, {{"itemno", "C"}}});
        for (const char* number : {"V1", "V2", "V3"})
            office.add("CASH", {{{"tradeno", number}, {"ttype", 1}}});
        for (int line = 1; const char* account : {"A", "B", "C"})
            office.add("CASHI",
                       {{{"tradeno", "V1"}, {"line_no", line++}, {"itemno", account}, {"ttype", 1}}});
    }

    // Declared before the clerk, so that it is built first and destroyed last, and outlives the
    // screens that work on its files.
    Office office;
    Clerk clerk;
};

TEST_F(EntryFamily, NavigatorSeesOtherWorkstationsAndSaysWhereTheFileEnds)
{
    clerk.open("cash").press("上筆");
    EXPECT_EQ(clerk.dismiss(), "已最上一筆");
    EXPECT_FALSE(clerk.canPress("首筆"));

    // The key changes behind the open screen. Stepping on from V1 must then show V25, which a list
    // of keys read at opening could not do.
    office.store().from("CASH").equal("tradeno", "V2").update({{"tradeno", "V25"}});
    EXPECT_EQ(clerk.alt('K').shown("tradeno"), "V25");
    EXPECT_THAT(clerk.column("科目代號"), IsEmpty());
    // Keys compare as text, so V25 comes before V3 and both go. The step on from the vanished V25
    // finds nothing after it and falls back to V1, the one record left.
    office.store().from("CASH").atLeast("tradeno", "V25").remove();
    EXPECT_EQ(clerk.alt('K').dismiss(), "已最後一筆");
    EXPECT_EQ(clerk.shown("tradeno"), "V1");

    office.store().from("CASH").remove();
    EXPECT_EQ(clerk.press("首筆").dismiss(), "檔內無任何資料");
}

TEST_F(EntryFamily, AnEmptyFileHasNothingToChangeOrDelete)
{
    office.store().from("CASH").remove();
    clerk.open("cash");
    for (const char* button : {"修改", "刪除"}) {
        EXPECT_EQ(clerk.press(button).dismiss(), "檔內無任何資料") << button;
        EXPECT_EQ(clerk.screen().mode(), Mode::Browse) << button;
    }
    // Stepping through an empty file has its own wording, without the 檔內 that the two buttons
    // above give.
    EXPECT_EQ(clerk.press("下筆").dismiss(), "無任何資料");
}

TEST_F(EntryFamily, DeleteAsksFirstAndMovesToTheNextRecord)
{
    clerk.open("cash").press("刪除");
    EXPECT_EQ(clerk.message(), "是否確定刪除?");
    EXPECT_EQ(clerk.key(Qt::Key_Return).shown("tradeno"), "V1") << "No is the default";

    clerk.press("刪除").answer(Answer::Yes);
    EXPECT_EQ(clerk.shown("tradeno"), "V2");
    // Only V1 had lines, so an empty CASHI shows that they were deleted together with their
    // header.
    EXPECT_THAT(office.stored("CASHI", {"itemno"}), IsEmpty());
    // V3 is the last record and has no successor, so its deletion falls back to V2, which is now
    // the last and leaves 下筆 disabled.
    clerk.press("尾筆").press("刪除").answer(Answer::Yes);
    EXPECT_EQ(clerk.shown("tradeno"), "V2");
    EXPECT_FALSE(clerk.canPress("下筆"));
}

TEST_F(EntryFamily, LineButtonsRenumberWithoutRewritingWhatOthersSaved)
{
    office.setFlag({1, 26}, "0");
    // After the insertion and the typed C, the lines behind the first read C, B, C. The copy of B
    // is added at the end and Ctrl+D removes the first line, which leaves C, B, C, B.
    clerk.open("cash").press("修改").clickCell(0, "科目代號").press("插入一行").typeCell(1, "科目代號", "C");
    clerk.clickCell(2, "科目代號").press("覆製一行").clickCell(0, "金額").key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_THAT(clerk.column("科目代號"), ElementsAre("C", "B", "C", "B"));

    office.store().from("CASHI").equal("itemno", "B").update({{"gname", "別人存的"}});
    clerk.press("存檔").answer(Answer::No);
    EXPECT_THAT(clerk.column("項次"), ElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(clerk.column("領取人"), ElementsAre("", "別人存的", "", ""));
}

TEST_F(EntryFamily, ALineIsNumberedByItsFirstEditAndNotOnlyInItsNumberCell)
{
    // The second line gets its remark before its account. It must still be stored as number 2 with
    // both values, so the number cannot depend on the account cell being filled first.
    clerk.open("cash").press("新增").typeCell(0, "科目代號", "B").typeCell(1, "摘要說明", "補");
    clerk.typeCell(1, "科目代號", "C").press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("CASHI", {"line_no", "itemno", "rem"}),
                testing::IsSupersetOf({"1|B|", "2|C|補"}));
    // V1's three lines and the two new ones: no empty line at the end of the grid is stored.
    EXPECT_EQ(office.stored("CASHI", {"itemno"}).size(), 5);
}

TEST_F(EntryFamily, ANewDocumentAdoptsNoStrayLines)
{
    // While its number is still to be typed, a new document has a blank key, just like this line.
    // Loading lines by that key would draw the stray into the document, and saving would then file
    // it under V9.
    office.add("CASHI", {{{"tradeno", ""}, {"line_no", 1}, {"itemno", "A"}, {"rem", "無主"}}});
    office.setFlag({5, 8}, "1"); // numbers are typed
    clerk.open("cash").press("新增");
    EXPECT_THAT(clerk.column("科目代號"), IsEmpty());
    clerk.type("收支單號", "V9").typeCell(0, "科目代號", "C").press("存檔").answer(Answer::No);
    EXPECT_THAT(clerk.column("科目代號"), ElementsAre("C"));
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "rem"}), testing::Contains("|無主"));
}

TEST_F(EntryFamily, AnUnknownCodeHoldsTheCursorUntilItIsMendedOrGivenUp)
{
    clerk.open("cash").press("修改").typeCell(0, "科目代號", "X");
    // Tab, the save key, another cell and a header field are all ways out of the cell, and each
    // must raise the message once and put the cursor back. Alt+U below is let through because it
    // gives up the entry.
    for (const auto& leave : std::vector<std::function<void()>>{
             [&] { clerk.keys("\t"); }, [&] { clerk.alt('S'); }, [&] { clerk.clickCell(1, "金額"); },
             [&] { clerk.click(*clerk.field("總計").editor()); }}) {
        leave();
        EXPECT_EQ(clerk.dismiss(), "此資料不在檔內");
        EXPECT_EQ(clerk.message(), "") << "the box must not set the check off again";
        EXPECT_EQ(clerk.cursor(), "itemno");
    }
    clerk.alt('U');
    EXPECT_THAT(clerk.column("科目代號"), ElementsAre("A", "B", "C"));
    EXPECT_EQ(clerk.screen().mode(), Mode::Browse);
}

// Nothing was picked, so what the clerk typed before is looked up as ever.
TEST_F(EntryFamily, ACancelledPickerLeavesTheTypedCodeToItsCheck)
{
    clerk.open("cash").press("修改").typeCell(0, "科目代號", "AX").key(Qt::Key_F2);
    // The picker opens at what was typed: AX sorts after A, so its list starts with B.
    EXPECT_THAT(clerk.column("科目代號"), ElementsAre("B", "C"));
    clerk.key(Qt::Key_Escape);
    // Escape does not close the picker, so it is left with its own button. Enter in the cell then
    // looks up the AX that is still there.
    EXPECT_EQ(clerk.showing(), "seekcosti");
    EXPECT_EQ(clerk.press("離開").keys("\n").dismiss(), "此資料不在檔內");
    EXPECT_EQ(clerk.cursor(), "itemno");
    EXPECT_EQ(clerk.doubleClickCell(0, "科目代號").pick("C").cell(0, "科目代號"), "C");
    EXPECT_EQ(clerk.keys("\n").cursor(), "rem");
}

TEST_F(EntryFamily, ANewKeyIsTestedAgainInsideTheSave)
{
    clerk.open("mdept").press("新增").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "單位代號不可空白,請輸入");

    clerk.type("單位代號", "U1\n總務\n");
    // U1 was free when the clerk left the field and is taken by another workstation only now, so
    // the check made on leaving is not enough and the save has to repeat it.
    office.add("MDEPT", {{{"mdeptno", "U1"}}});
    EXPECT_EQ(clerk.press("存檔").dismiss(), "此編號已存在檔內");
    EXPECT_EQ(clerk.type("單位代號", "U1\n").dismiss(), "此編號已存在檔內");

    clerk.type("單位代號", "U2").press("存檔").answer(Answer::No);
    // The name typed along with the refused U1 goes with U2, and the other workstation's U1 keeps
    // its blank name.
    EXPECT_THAT(office.stored("MDEPT", {"mdeptno", "mdeptname"}), ElementsAre("U1|", "U2|總務"));
    EXPECT_FALSE(clerk.press("修改").field("單位代號").isEditable());
}

TEST_F(EntryFamily, APickedMainKeyIsRefusedWhenOnFileAndCodesTurnUpperCase)
{
    office.setFlag({5, 8}, "1"); // numbers are typed
    office.setFlag({1, 80}, "1");
    // V2 comes from the picker, so it is on file by definition. That is right for a lookup but
    // wrong for the key of a new record, and leaving the field must refuse it.
    clerk.open("cash").press("新增").type("收支單號", "v").key(Qt::Key_F2).pick("V2").key(Qt::Key_Tab);
    EXPECT_EQ(clerk.dismiss(), "此編號已存在檔內");
    EXPECT_EQ(clerk.type("收支單號", "v9\t").shown("收支單號"), "V9");
    // A lower case b passes without a message because it is turned into B before the lookup.
    EXPECT_EQ(clerk.typeCell(0, "科目代號", "b").key(Qt::Key_Return).message(), "");
    EXPECT_EQ(clerk.cell(0, "科目代號"), "B");
}

TEST_F(EntryFamily, ASaveGoesOnAsAnsweredOrAsTheFlagSays)
{
    clerk.open("cash").press("修改").typeCell(0, "摘要說明", "一").press("存檔");
    EXPECT_EQ(clerk.answer(Answer::Yes), "存檔完畢!是否繼續");
    EXPECT_EQ(clerk.screen().mode(), Mode::Edit);
    EXPECT_EQ(clerk.shown("tradeno"), "V1") << "the same record is edited again";

    // With this flag set the save asks nothing and ends in browsing, as if No had been answered.
    office.setFlag({1, 113}, "1");
    clerk.press("存檔");
    EXPECT_EQ(clerk.message(), "");
    EXPECT_EQ(clerk.screen().mode(), Mode::Browse);
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "rem"}), testing::Contains("V1|一"));
}

TEST_F(EntryFamily, OnlyASingleTableSaveRefusesToOverwrite)
{
    office.add("MDEPT", {{{"mdeptno", "U1"}}});
    clerk.open("mdept").press("修改").type("單位名稱", "我的");
    // Changes the record after the screen has read it. The save is refused, the typed name stays
    // on the screen, and only 還原 fetches what the other one stored.
    office.store().from("MDEPT").update({{"mdeptname", "別人的"}});
    EXPECT_TRUE(clerk.press("存檔").dismiss().startsWith("存檔不成功!請檢查及重新輸入!(01111111111)"));
    EXPECT_EQ(clerk.shown("單位名稱"), "我的") << "kept, to be given up by the clerk";
    EXPECT_EQ(clerk.press("還原").shown("單位名稱"), "別人的");

    clerk.press("離開").open("cash").press("修改").typeCell(0, "摘要說明", "我的");
    // All three stored remarks change, but the clerk edited only the first line. The save
    // overwrites that one and leaves the other two as they were stored.
    office.store().from("CASHI").update({{"rem", "別人的"}});
    clerk.press("存檔").answer(Answer::No);
    EXPECT_THAT(clerk.column("摘要說明"), ElementsAre("我的", "別人的", "別人的"));
}

TEST_F(EntryFamily, AFailedSaveKeepsTheEntryInItsModeAndANewOneItsNumber)
{
    office.setFlag({5, 7}, "V");
    // Lets writes to CASHI fail until mended, so the save breaks off at the lines of the voucher.
    FailingWrites failing(office.store(), "CASHI");
    clerk.open("cash").press("新增").typeCell(0, "科目代號", "B").typeCell(0, "摘要說明", "補");
    // The second attempt shows that the number is kept: V00001 must appear again and not V00002,
    // with the mode and the typed line unchanged.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(clerk.press("存檔").dismiss().startsWith("存檔不成功!請檢查及重新輸入!("));
        EXPECT_EQ(clerk.screen().mode(), Mode::New);
        EXPECT_EQ(clerk.shown("收支單號") + clerk.cell(0, "科目代號") + clerk.cell(0, "摘要說明"),
                  "V00001B補");
    }
    failing.mend();
    clerk.press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("CASH", {"tradeno"}), ElementsAre("V1", "V2", "V3", "V00001"));
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "rem"}), testing::Contains("V00001|補"));
    EXPECT_THAT(office.stored("SESEQNO", {"casseqno"}), ElementsAre("V00001")) << "taken once";

    FailingWrites again(office.store(), "CASHI");
    // V00001 sorts before V1, so the first record is now the new voucher and one step on reaches
    // V1, whose second line is B.
    clerk.press("首筆").press("下筆").press("修改").typeCell(1, "摘要說明", "改");
    EXPECT_TRUE(clerk.press("存檔").dismiss().startsWith("存檔不成功!請檢查及重新輸入!("));
    EXPECT_EQ(clerk.screen().mode(), Mode::Edit);
    again.mend();
    clerk.press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "itemno", "rem"}), testing::Contains("V1|B|改"));
}

TEST_F(EntryFamily, DeniedButtonsAreGoneWithTheirAccessKeysWhateverAScriptSays)
{
    office.logIn({{{8, 2}, Rights("1011010111")}});
    // The script tries to show and enable the button for new records, which the rights of this
    // login deny. The rights must win.
    office.writeFile("prg/Scr_cash.js", "ooKey.newbtn.visible = true; ooKey.newbtn.enabled = true;");
    clerk.open("cash");
    for (const char* button : {"新增", "刪除", "調整"})
        EXPECT_FALSE(clerk.sees(button)) << button;
    // A hidden button could still answer to its access key, so the keys are tried too. Alt+E stays
    // allowed and proves that access keys do work here.
    clerk.alt('A').alt('D').alt('O');
    EXPECT_EQ(clerk.showing(), "cash");
    EXPECT_EQ(clerk.screen().mode(), Mode::Browse);
    EXPECT_EQ(clerk.alt('E').screen().mode(), Mode::Edit);
}

TEST_F(EntryFamily, TheCalculatorIsTheWorkstationsOwn)
{
    // Takes the place of the real desktop and records launches, so no calculator is started by the
    // test.
    DesktopStandIn desktop;
    clerk.open("cash").press("計算");
    ASSERT_EQ(desktop.launches.size(), 1);
    EXPECT_EQ(desktop.launches[0].kind, Launch::Kind::Calculator);
    desktop.hasPrograms = false;
    EXPECT_EQ(clerk.press("計算").dismiss(), "這部電腦找不到計算機程式,請洽硬體資訊人員安裝。");
}

TEST_F(EntryFamily, NothingCanBeChangedWhileBrowsing)
{
    clerk.open("cash")
        .press("支出")
        .click(*clerk.field("總計").editor())
        .keys("5")
        .clickCell(0, "金額")
        .keys("7");
    // Ctrl+D would delete a line and moving down past the last could add one; the three amounts
    // checked below rule out both.
    clerk.key(Qt::Key_D, Qt::ControlModifier).key(Qt::Key_End).key(Qt::Key_Down);
    EXPECT_EQ(clerk.shown("單據性質"), "收入");
    EXPECT_EQ(clerk.shown("總計"), "0");
    EXPECT_THAT(clerk.column("金額"), ElementsAre("0", "0", "0"));
}

// The current line's mark is drawn in the rows' heading, and nothing there asks for a character that the
// screen's face lacks, which would send the text engine through every face installed.
TEST_F(EntryFamily, TheCurrentLineIsMarkedWithoutACharacterTheScreenFaceLacks)
{
    clerk.open("cash").clickCell(1, "科目代號");
    const Grid& grid = clerk.grid();
    const QRawFont face = QRawFont::fromFont(grid.verticalHeader()->font());
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        for (const QChar character : grid.model()->headerData(row, Qt::Vertical).toString())
            EXPECT_TRUE(face.supportsCharacter(character))
                << "row " << row << " U+" << QString::number(character.unicode(), 16).toStdString();

    const QImage heading = grid.verticalHeader()->grab().toImage();
    const auto marked = [&](int row) {
        const int top = grid.verticalHeader()->sectionViewportPosition(row);
        const int height = grid.verticalHeader()->sectionSize(row);
        // The header gives positions in logical pixels while the grabbed image has physical ones.
        // At a ratio of 2, a row from 20 to 40 is searched from pixel 40 up to 80.
        const double ratio = heading.devicePixelRatio();
        for (int y = int(top * ratio); y < int((top + height) * ratio); ++y)
            for (int x = 0; x < heading.width(); ++x) {
                const QColor seen = heading.pixelColor(x, y);
                // Smoothed edges blend the colour, so a near match counts: 10 off in each channel
                // makes 30 and passes, 15 off makes 45 and does not.
                if (std::abs(seen.red() - look::accent.red()) +
                        std::abs(seen.green() - look::accent.green()) +
                        std::abs(seen.blue() - look::accent.blue()) <
                    40)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
}

} // namespace
} // namespace semox
