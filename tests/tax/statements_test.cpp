/*
 * Follows a withholding statement from entry to filing: payouts are read in, taxed, saved, printed
 * and written to a file, and the rules on the way are tested one by one. Most tests store rows
 * through the fixture, work the windows through the clerk and then look at the screen, the
 * database or the bytes on disk; the rounding test calls readIn directly. Rows added straight to
 * the office while a window is open play the part of another workstation.
 */
#include "platform/files/atomic_file.h"
#include "tax/fixture.h"
#include "tax/rules/statement.h"

namespace semox::tax {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Statements = TaxOffice;

TEST_F(Statements, AYearIsReadInTaxedPrintedAndFiled)
{
    addLine("SEPITEM", "E1", 1534);
    addLine("SEBITEM", "E1", 300);
    addLine("SEPITEM", "E2", 8000);
    // E1 is left with 1534 - 300 = 1234, while the 999 of E4 is below the least amount, saved as
    // sdprice 1000, and gets no line.
    addLine("SEPITEM", "E4", 999);

    clerk.open("taxlt").press("新增").keys("\n\n\n").choose("所得格式", "92\t其他");
    clerk.type("bdate", "1150101\n").type("edate", "1151231\n").press("讀入撥補");
    EXPECT_THAT(clerk.column("給付淨額"), ElementsAre("1,234", "8,000"));
    // 5 % of 1234 is 61.7, rounded to 62. The rate saved is worked out from that tax again, 62 /
    // 1234 = 5.02, whereas 400 of 8000 stays 5.
    clerk.rightClickHeading("tax").type("扣抵率", "5").press("確定");
    EXPECT_EQ(clerk.cursor(), "tax");
    clerk.press("存檔");
    EXPECT_THAT(office.stored("TAXLT", {"tradeno", "tradedate", "gov", "bossname", "tyear", "sdprice"}),
                ElementsAre("T00001|2026-12-26|F31|林主委|0115|1000"));
    EXPECT_THAT(office.stored("TAXITEM", {"tradedate", "salesno", "priceb", "tax", "trate", "tamount"}),
                ElementsAre("2026-12-26|E1|300|62|5.02|1172", "2026-12-26|E2|0|400|5|7600"));

    const Report sheet = clerk.press("列印").reports().at(0);
    EXPECT_EQ(sheet.values.at("lnTamount2"), 7600);
    clerk.press("結束離開").press("離開");

    // The register applies no least amount, so E4 appears here.
    EXPECT_THAT(listed(clerk.open("ptottax").reports().at(0).rows, {"salesname", "saleprice", "bsaleprice"}),
                ElementsAre("許功蓋|1534|300", "陳美玲|8000|0", "王大同|999|0"));
    clerk.press("結束離開");

    // Given a folder, the program names the file itself, from the business number and the last
    // three digits of the year.
    clerk.open("taxltcopy").type("目的目錄檔名", office.folder()).type("所得年度", "0115\n").press("確定");
    EXPECT_EQ(clerk.dismiss(), "存檔完成");
    const QByteArray filed = readFile(office.folder() + "/12345675.115");
    EXPECT_EQ(filed.size(), 2 * 162);
    // Reads as serial 0, blank mark, format 92, identity number, blank identity mark, business
    // number, then 1234, 62 and 1172 in ten digits each.
    EXPECT_EQ(filed.mid(7, 59), "0000000 92A123456789 12345675000000123400000000620000001172");
}

TEST_F(Statements, ReadInRoundsTheExactDifferenceBeforeTestingIt)
{
    // The exact difference is 10.3 and gives 10. Rounding first would give 11 - 0 = 11, which is
    // why pricea and amounta differ. This line and the next also lie on the last and first day of
    // the period, which both count.
    addLine("SEPITEM", "E4", 10.6_d, {{"tradedate", QDate(2026, 12, 31)}});
    addLine("SEBITEM", "E4", 0.3_d, {{"tradedate", QDate(2026, 1, 1)}});
    addLine("SEPITEM", "E4", 50, {{"tradedate", QDate(2027, 1, 1)}});
    // Rounded to 10 before the test, so 9.5 passes a least amount of 10.
    addLine("SEPITEM", "E1", 9.5_d);
    addLine("SEBITEM", "E2", 20);
    // A payout without an employee gets no line.
    addLine("SEPITEM", "", 70);

    const auto lines = [this](Decimal least) {
        return listed(readIn(office.store(), {QDate(2026, 1, 1), QDate(2026, 12, 31)}, least),
                      {"salesno", "pricea", "priceb", "amounta", "tamount"});
    };
    EXPECT_THAT(lines(10), ElementsAre("E1|10|0|10|10", "E4|11|0|10|10"));
    EXPECT_THAT(lines(11), IsEmpty());
    // A least amount below zero lets in an employee who only paid.
    EXPECT_THAT(lines(-20), testing::Contains("E2|0|20|-20|-20"));
}

TEST_F(Statements, OnlyTheTaxCellRecomputesAndAReadInAsksBeforeReplacing)
{
    addStatement("T1", "0115", "92", {{{"salesno", "E1"}, {"amounta", 500}, {"tamount", 500}}});
    addLine("SEPITEM", "E2", 70);
    // A new gross amount leaves the net at 500, and so does confirming the rate window with no
    // rate typed. Only the tax cell computes: 800 - 20 = 780, and 20 / 800 = 2.50.
    clerk.open("taxlt").press("修改").typeCell(0, "給付總額", "800").clickCell(0, "註記");
    clerk.rightClickHeading("tax").press("確定");
    EXPECT_EQ(clerk.cell(0, "給付淨額"), "500");
    clerk.typeCell(0, "扣繳稅額", "20\n");
    EXPECT_EQ(clerk.cell(0, "給付淨額") + " " + clerk.cell(0, "trate"), "780 2.50");
    EXPECT_EQ(clerk.clickCell(0, "註記").click(*QApplication::focusWidget(), Qt::RightButton).showing(),
              "taxifmtlt");

    // The first press closes the list that the right click opened. Answering No keeps the line of
    // E1.
    EXPECT_EQ(clerk.press("離開").press("讀入撥補").answer(Answer::No), "此單據已有資料,是否刪除重新抓入");
    EXPECT_THAT(clerk.column("員工代號"), ElementsAre("E1"));
    clerk.press("讀入撥補").answer(Answer::Yes);
    clerk.press("存檔");
    EXPECT_THAT(office.stored("TAXITEM", {"tradeno", "salesno", "tax", "tamount"}),
                ElementsAre("T1|E2|0|70"));
}

TEST_F(Statements, TheYearFollowsOnlyAChangedEndOfThePeriod)
{
    office.setFlag({1, 31}, "2");
    addStatement("T1", "0113", "92");
    // The year now disagrees with the period, which ends in 2024, or 0113, so any recomputing
    // would show.
    office.store().from("TAXLT").update({{"tyear", "0112"}});

    // The date typed is the one already there, so the year stays. Only the next date, in 2025,
    // moves it to 0114, and going back through the unchanged date leaves a year typed by hand.
    clerk.open("taxlt").press("修改").type("edate", "2024/09/30\n\n");
    EXPECT_EQ(clerk.shown("所得年度"), "0112");
    EXPECT_EQ(clerk.type("edate", "2025/09/30\n").shown("所得年度"), "0114");
    EXPECT_EQ(clerk.keys("0110\n").key(Qt::Key_Backtab).shown("所得年度"), "0110");
}

TEST_F(Statements, SaveRefusesATakenNumberAndASecondLineForAnEmployee)
{
    // With this flag the number is already shown on a new statement, and the cursor starts in the
    // date.
    office.setFlag({1, 271}, "1");
    clerk.open("taxlt").press("新增");
    EXPECT_EQ(clerk.shown("tradeno") + " " + clerk.cursor(), "T00001 tradedate");
    clerk.typeCell(0, "員工代號", "E1").typeCell(1, "員工代號", "E1").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "員工代號已重複E1");

    // Takes the number while the statement is still unsaved, so saving has to check again.
    addStatement("T00001", "0115", "92");
    EXPECT_EQ(clerk.typeCell(1, "員工代號", "E2").press("存檔").dismiss(), "此編號已存在檔內");
    clerk.type("tradeno", "X1").press("存檔").press("修改").typeCell(2, "員工代號", "E4");

    // The same happens to a line: E4 is stored under X1 while the window holds an unsaved E4. The
    // save is refused as a whole, so just one E4 remains.
    office.add("TAXITEM", {{{"tradeno", "X1"}, {"salesno", "E4"}}});
    EXPECT_EQ(clerk.press("存檔").dismiss(), "其他工作站已在此單據存入員工E4,請還原後重新修改");
    EXPECT_THAT(office.stored("TAXITEM", {"tradeno", "salesno"}), ElementsAre("X1|E1", "X1|E2", "X1|E4"));
}

TEST_F(Statements, AreFoundByYearAndByNumber)
{
    addStatement("T1", "0113", "92");
    addStatement("T2", "0114", "50");
    clerk.open("taxlt").press("查詢").type("所得年度", "0114").press("確定");
    EXPECT_THAT(clerk.column("tradeno"), ElementsAre("T2"));
    EXPECT_EQ(clerk.pick("T2").shown("所得年度"), "0114");

    // Tab alone already shows the statement's year, before the query is confirmed.
    EXPECT_EQ(clerk.press("查詢").type("單號", "T1\t").shown("所得年度"), "0113");
    EXPECT_EQ(clerk.press("確定").shown("tradeno"), "T1");
    // Sorted by format, 50 comes before 92, so T2 is first.
    EXPECT_EQ(clerk.press("瀏灠").choose("排序欄位", "所得格式").press("確定").shown("tradeno"), "T2");
}

TEST_F(Statements, ReportingUnitsAreNumberedAndFoundFromABusinessNumberOn)
{
    office.setFlag({2, 17}, "W");
    clerk.open("taxwk");
    // The numbers go by order of entry: W00001 has 10000000, W00002 has 30000000 and W00003 has
    // 20000000.
    for (const char* number : {"10000000", "30000000", "20000000"})
        clerk.press("新增").type("統一編號", number).press("存檔");

    // Finds every number from "2" on, not only those starting with 2, so 30000000 is listed too.
    clerk.press("查詢").type("統一編號", "2");
    EXPECT_FALSE(clerk.field("序號").isEditable());
    EXPECT_THAT(clerk.press("確定").column("twkno"), ElementsAre("W00002", "W00003"));
    EXPECT_EQ(clerk.key(Qt::Key_Down).press("離開").shown("twkno"), "W00003");

    // Nothing lies at or after "4".
    EXPECT_EQ(clerk.press("查詢").type("統一編號", "4").press("確定").press("確定").dismiss(),
              "資料不在檔內");
    EXPECT_EQ(clerk.shown("twkno"), "W00001");
}

TEST_F(Statements, AFilingThatFailsLeavesTheOlderFile)
{
    addStatement("T1", "0115", "92", {{{"salesno", "E3"}}});
    office.writeFile("old.115", "older");
    const QString older = office.folder() + "/old.115";

    clerk.open("taxltcopy").type("目的目錄檔名", older).press("確定");
    // Both faults of E3 are reported, one message each, and nothing is written.
    EXPECT_EQ(clerk.dismiss(), "資料有誤,存檔不成功;員工編號:E3無身份證字號");
    EXPECT_EQ(clerk.dismiss(), "資料有誤,存檔不成功;員工編號:E3無員工名稱");
    EXPECT_EQ(readFile(older), "older");

    office.add("SALES", {{{"salesno", "E3"}, {"salesname", "游錫堃"}, {"idno", "G123456789"}}});
    // The folder does not exist. The empty message after it shows that no success is reported once
    // the write has failed.
    EXPECT_TRUE(
        clerk.type("目的目錄檔名", "missing/x.115").press("確定").dismiss().startsWith("無法寫入檔案"));
    EXPECT_EQ(clerk.message(), "");

    // 堃 is not in the code page, so E3 is named in a warning, but the file is still written and
    // replaces the old one.
    EXPECT_TRUE(clerk.type("目的目錄檔名", older).press("確定").dismiss().endsWith("員工編號:E3"));
    EXPECT_EQ(clerk.dismiss(), "存檔完成");
    EXPECT_EQ(readFile(older).size(), 162);
}

TEST_F(Statements, NoFilingIsWrittenOverTheProgramsOwnFiles)
{
    addStatement("T1", "0115", "92", {{{"salesno", "E3"}}});
    office.add("SALES", {{{"salesno", "E3"}, {"salesname", "王大同"}, {"idno", "G123456789"}}});
    const QList<QByteArray> kept = office.keptContents();

    clerk.open("taxltcopy").type("所得年度", "0115\n");
    // The added spellings reach the same files through backslashes, other capitals and a step up
    // with "..", so comparing the typed text with the kept paths would not be enough.
    for (const QString& target : office.keptPaths() + QStringList{"data\\semox.db", "DATA/SEMOX.DB",
                                                                  "Sysinit.OVL", "data\\..\\SYSVQLOG.db"}) {
        EXPECT_EQ(clerk.type("目的目錄檔名", target).press("確定").dismiss(),
                  "此檔案是系統本身使用的檔案,不可覆寫,請另選檔名")
            << target.toStdString();
        // The refused name stays in the field.
        EXPECT_EQ(clerk.shown("目的目錄檔名"), target);
    }
    EXPECT_EQ(office.keptContents(), kept);

    // The folder itself is not barred, only the files in use: the same base name with another
    // ending is accepted.
    EXPECT_EQ(clerk.type("目的目錄檔名", "data\\semox.115").press("確定").dismiss(), "存檔完成");
    EXPECT_EQ(readFile(office.folder() + "/data/semox.115").size(), 162);
}

} // namespace
} // namespace semox::tax
