/*
 * Drives the sebpay screen as a clerk would, then reads the tables to see what reached the
 * document, its lines and the cash book. The helper enterHalfAPercent leaves an unsaved document
 * with E2 at 151, E1 at 200 and E3 at 100, which is why 451 recurs as the total. Saving posts a
 * voucher, and the tests follow it through editing, deleting, copying and a save by another
 * workstation. The last test adds the sepay screen, which draws on the same voucher numbers.
 */
#include "committee.h"
#include "platform/files/workbook_writer.h"
#include "subsidy/rules/allocation.h"
#include "support/clerk.h"

namespace semox::subsidy {
namespace {

struct AllocationScreen : Committee {
    Clerk& enterHalfAPercent()
    {
        clerk.open("sebpay")
            .press("新增")
            .type("薪資月份", "011512")
            .type("經辦人員", "H1")
            .type("科目代號", "S9");
        return clerk.press("代員工").type("撥入比例", "0.5").press("確定");
    }

    // Each text becomes a cell whose column is the number of cells already in its row, so the
    // first lands in column 0. The path stays the same, so a second call would overwrite the first
    // workbook.
    QString workbook(const std::vector<QStringList>& rows) const
    {
        Sheet sheet;
        for (const QStringList& texts : rows) {
            SheetRow& row = sheet.rows.emplace_back();
            for (const QString& text : texts)
                row.cells.push_back({int(row.cells.size()), text});
        }
        const QString path = office.folder() + "/a workbook whose path is longer than fifty characters.xlsx";
        writeWorkbook(path, sheet);
        return path;
    }

    QStringList booked() const
    {
        return office.stored("CASHI", {"line_no", "itemno", "salesno", "gname", "rem", "tpricea"});
    }

    // Declared in the derived fixture, so it is built after the Committee base and destroyed
    // before it.
    Clerk clerk;
};

TEST_F(AllocationScreen, FillsFromSalariesAndPostsIncome)
{
    // With this value saving stops at sebpayask, which needs its own 確定. The other tests do not
    // set it and press no 確定 after 存檔.
    office.setFlag({5, 10}, "2");
    enterHalfAPercent().typeCell(2, "金額", "-7").typeCell(2, "備註說明", "退回").press("存檔");
    // The question has to be answered: it shows no 離開, and Escape leaves it open.
    EXPECT_FALSE(clerk.sees("離開"));
    EXPECT_EQ(clerk.key(Qt::Key_Escape).showing(), "sebpayask");
    clerk.press("確定").answer(Answer::No);

    // A negative line counts like the others: 151 + 200 - 7 = 344 over 3 lines.
    EXPECT_THAT(office.stored("SEBPAY", {"tradeno", "totqty", "totpay", "imaxno", "cashno"}),
                ElementsAre("B00001|3|344|4|C00001"));
    EXPECT_THAT(office.stored("SEBITEM", {"salesno", "mdeptno", "tradedate", "wkuser", "monthno"}),
                ElementsAre("E2|U2|2026-12-26|H1|011512", "E1|U1|2026-12-26|H1|011512",
                            "E3|U1|2026-12-26|H1|011512"));
    EXPECT_THAT(booked(),
                ElementsAre("1|4101|E2|林二||151", "2|4101|E1|王一||200", "3|4101|E3|陳三|退回|-7"));
    // The report brings the two employees of U1 together before E2 of U2, while the table keeps
    // the order of entry.
    EXPECT_THAT(listed(clerk.press("列印").reports().at(0).rows, {"salesname"}),
                ElementsAre("王一", "陳三", "林二"));

    // An amount of 0 drops E3's line, leaving 151 + 200 = 351. The voucher is rewritten under its
    // number C00001, now as one line that names no employee.
    clerk.press("結束離開").press("修改").typeCell(2, "金額", "0").press("存檔");
    clerk.choose("lines", "一張").press("確定");
    EXPECT_THAT(booked(), ElementsAre("1|4101||||351"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|1|351|0|351"));
    EXPECT_THAT(listed(clerk.open("ptotbpay").reports().at(0).rows, {"salesno", "saleprice"}),
                ElementsAre("E1|200", "E2|151"));
}

TEST_F(AllocationScreen, DeletedNamesTheVoucherLeftInTheCashBook)
{
    enterHalfAPercent().press("存檔").answer(Answer::No);
    EXPECT_EQ(clerk.press("刪除").answer(Answer::Yes), "是否確定刪除?");
    EXPECT_THAT(clerk.dismiss().toStdString(),
                HasSubstr("撥入單已刪除,但它轉入的收支傳票 C00001 仍在收支帳中"));
    // Only the document goes; the voucher keeps its full 451, so the message is what tells the
    // clerk about it.
    EXPECT_THAT(office.stored("SEBPAY", {"tradeno"}), IsEmpty());
    EXPECT_THAT(vouchers(), ElementsAre("C00001|1|451|0|451"));
}

TEST_F(AllocationScreen, ImportsAfterItsLinesAndWarns)
{
    const QString path = workbook({{"E9", "5"}, {"E1", "1,200", "補扣"}, {"E1", "8"}});
    enterHalfAPercent().press("匯檔案");
    // A wrong path leaves the import dialog open, so the next step can simply type the path again.
    EXPECT_EQ(clerk.type("匯入檔案路徑", path + "x").press("匯入").dismiss(), "檔路徑輸入錯誤,請檢查");
    clerk.type("匯入檔案路徑", path).press("匯入").answer(Answer::Yes);
    EXPECT_EQ(clerk.dismiss(), "員工編號:E9, 員工編號有誤,請檢查");
    // E3 is not in the workbook: the checks run over the whole grid, including the lines filled in
    // before.
    EXPECT_EQ(clerk.dismiss(), "員工編號:E3於0115.06.30離職,");
    EXPECT_EQ(clerk.dismiss(), "員工編號:E1/單位:總公司, 員工編號有重覆");
    // E1's second row in the workbook, with 8, is left out, and E1 comes before E9 although the
    // workbook has them the other way round. The total is 451 + 1200 + 5 = 1656.
    EXPECT_THAT(listed(clerk.grid().rows(), {"pkno", "salesno", "mdeptno", "saleprice", "rem"}),
                ElementsAre("1|E2|U2|151|", "2|E1|U1|200|", "3|E3|U1|100|", "4|E1|U1|1200|補扣", "5|E9||5|"));
    EXPECT_EQ(clerk.shown("合計金額"), "1,656");
}

TEST_F(AllocationScreen, CopiesAnEarlierOneWithoutItsVoucher)
{
    enterHalfAPercent().press("存檔").answer(Answer::Yes);
    // Changes the stored header behind the screen, so that a U2 in the copy can only have come
    // from B00001.
    store().from("SEBPAY").update({{"mdeptno", "U2"}});
    // The date is typed with a year of the Republic: 116 + 1911 = 2027, the year that the copied
    // lines are counted by below.
    clerk.type("撥入日期", "1160105").press("複製").type("撥入單號", "B00001").press("確定");
    EXPECT_EQ(clerk.press("存檔").dismiss(), "科目代號不可空白,請輸入") << "the subject is not copied";
    clerk.type("科目代號", "S9").press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("SEBPAY", {"wkuser", "mdeptno", "monthno", "seitemno", "totpay", "cashno"}),
                ElementsAre("H1|U2|011512|S9|451|C00001", "H1|U2||S9|451|C00002"));
    EXPECT_EQ(store().from("SEBITEM").equal("tradedate", QDate(2027, 1, 5)).count(), 3);

    clerk.press("查詢").type("單位代號", "U2\t");
    EXPECT_EQ(clerk.shown("單位名稱"), "新竹廠");
    // B00002 has the unit U2 too, but it is dated 2027-01-05 and the query as it opens does not
    // list it.
    EXPECT_THAT(clerk.press("確定").column("撥入單號"), ElementsAre("B00001"));
}

TEST_F(AllocationScreen, StoresItsOwnLinesAndTotalsOverAnotherWorkstations)
{
    enterHalfAPercent().press("存檔").answer(Answer::No);
    // Must come before the other save, so that the screen still holds the three old lines when it
    // stores them.
    clerk.press("修改");
    Document other = Document::find(store(), allocationShape, "B00001").value();
    other.lines().append({{"salesno", "E9"}, {"saleprice", 1000}});
    saveAllocation(store(), session().flags(), other, VoucherLines::Summed);

    clerk.press("存檔");
    EXPECT_THAT(office.stored("SEBPAY", {"totqty", "totpay"}), ElementsAre("3|451"));
    EXPECT_EQ(store().from("SEBITEM").sum("saleprice"), 451);
    EXPECT_THAT(vouchers(), ElementsAre("C00001|1|451|0|451"));
}

// Income or expense booked to no account would be left out of the accounts' totals while the cash book
// counts it. Without posting the subject may stay blank.
TEST_F(AllocationScreen, APostedDocumentNeedsItsSubjectBeforeItTakesANumber)
{
    struct Case {
        const char* screen;
        std::function<void()> enter;
        const char* table;
        const char* subject;
        const char* stored;
    };
    // The order matters: both screens number their vouchers from one sequence, so sebpay takes
    // C00001 and sepay C00002.
    const std::vector<Case> cases{
        {"sebpay", [&] { enterHalfAPercent(); }, "SEBPAY", "S9", "B00001|S9|C00001"},
        {"sepay", [&] { clerk.open("sepay").press("新增").type("申請單號", "A1").press("代申請"); }, "SEPAY",
         "S1", "P00001|S1|C00002"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen);
        each.enter();
        EXPECT_EQ(clerk.type("科目代號", "").press("存檔").dismiss(), "科目代號不可空白,請輸入");
        EXPECT_EQ(clerk.cursor(), "seitemno");
        // The refusal comes before a number is drawn, so the same document still becomes number 1
        // when it is saved below.
        EXPECT_THAT(office.stored(each.table, {"tradeno"}), IsEmpty());
        clerk.type("科目代號", each.subject).press("存檔").answer(Answer::No);
        EXPECT_THAT(office.stored(each.table, {"tradeno", "seitemno", "cashno"}), ElementsAre(each.stored));
        clerk.press("離開");
    }

    // Turns posting off for sebpay, so the blank subject now passes.
    office.setFlag({5, 9}, "0");
    clerk.open("sebpay").press("新增").press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("SEBPAY", {"tradeno", "seitemno"}), ElementsAre("B00001|S9", "B00002|"));
}

} // namespace
} // namespace semox::subsidy
