/*
 * Prints withholding certificates and the yearly register through the program's own windows and
 * checks the reports that come out: their values, their rows, the text of a PDF and the files of
 * an export program. Each test first stores its rows through the fixture, then drives the clerk.
 * The clerk keeps its window between statements, so a later step starts from the form and the
 * choices that the earlier ones left.
 */
#include "support/readers.h"
#include "tax/fixture.h"

namespace semox::tax {
namespace {

using testing::ElementsAre;

using TaxPrints = TaxOffice;

// An empty value leaves nothing between two bars, so "E3||20" means that the name is blank.
QString valuesOf(const Report& report, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << report.values.at(name).text();
    return texts.join('|');
}

TEST_F(TaxPrints, CertificatesGoInPairsOrSingly)
{
    // Three lines make two sheets, E1 with E3 and E4 alone. E3 has no employee record, yet its
    // certificate is printed, without a name. The unused half of the second sheet shows blanks and
    // 0.
    addStatement("T1", "0114", "92",
                 {{{"salesno", "E1"}, {"amounta", 1234}},
                  {{"salesno", "E3"}, {"amounta", 20}},
                  {{"salesno", "E4"}, {"amounta", 30}}});
    const auto pairs = clerk.open("taxlt").press("列印").reports();
    ASSERT_EQ(pairs.size(), 2u);
    const QStringList places{"lcSalesname1", "lcAmark1", "lcSalesno2", "lcSalesname2", "lnAmounta2"};
    EXPECT_EQ(valuesOf(pairs[0], places), "許功蓋|T|E3||20");
    EXPECT_EQ(valuesOf(pairs[1], places), "王大同|F|||0");
    EXPECT_EQ(valuesOf(pairs[1], {"cId", "lcByear", "lcBmonth", "lcEmonth"}), "12345675|0114|03|09");

    // The same print window stays open; with this format each certificate is a report of its own.
    const auto singles = clerk.choose("報表格式", "套表(版面長1397mm*寬2100mm)").reports();
    ASSERT_EQ(singles.size(), 3u);
    const QString path = office.folder() + "/certificate.pdf";
    writePdf(singles[0], path);
    // On this format the amount is printed but the wording 给付 is not, as it is made for a form
    // that already bears it.
    EXPECT_TRUE(pdfText(path).contains("1,234"));
    EXPECT_FALSE(pdfText(path).contains("給付"));

    // The range is narrowed to E2, who has no line in the statement.
    clerk.type("至", "E2").type("員工代號 從", "E2").reports();
    EXPECT_EQ(clerk.dismiss(), "無此資料");
}

TEST_F(TaxPrints, F4EndsARunOfCertificates)
{
    addStatement("T1", "0114", "92", {{{"salesno", "E1"}}, {{"salesno", "E2"}}, {{"salesno", "E4"}}});
    clerk.open("taxlt").press("列印").choose("報表格式", "A5不套表第二聯").press("螢幕預視");
    // Escape closes one preview and the next certificate follows; F4 skips the third and returns
    // to the print window.
    EXPECT_EQ(clerk.key(Qt::Key_Escape).window().objectName(), "preview") << "the second certificate";
    EXPECT_EQ(clerk.key(Qt::Key_F4).showing(), "ptaxlt");
}

TEST_F(TaxPrints, AnExportProgramRunsForEachSheetButItsLackIsAskedAboutOnce)
{
    addStatement("T1", "0114", "92", {{{"salesno", "E1"}}, {{"salesno", "E2"}}, {{"salesno", "E4"}}});
    // The certificates fill two sheets, but after two answers no further question may be open.
    clerk.open("taxlt").press("列印").press("資料匯出").answer(Answer::No);
    clerk.answer(Answer::No);
    ASSERT_EQ(clerk.message(), "");

    // The program names its file after the first employee of the sheet. The sheets hold E1 with
    // E2, and E4 alone, so a file for each certificate would show up as an extra E2.csv.
    office.writeFile("prg/ex_ptaxlt.js", "writeCsv(values.lcSalesno1 + '.csv', rows);");
    clerk.press("資料匯出");
    EXPECT_THAT(QDir(office.folder()).entryList({"*.csv"}), ElementsAre("E1.csv", "E4.csv"));
}

TEST_F(TaxPrints, MergedCertificatesSumOneYearAndFormat)
{
    const auto line = [](int gross, int tax) -> Assignments {
        return {
            {"salesno", "E1"}, {"amounta", gross}, {"tax", tax}, {"tamount", gross - tax}, {"retlabor", 1}};
    };
    // T2 and T1 are merged: 1000 + 2000 = 3000 gross, 100 tax, 2900 net, and 100 / 3000 gives the
    // rate 3.33. The lower number is shown though T2 was stored first. T3 differs in format and T4
    // in year, so neither counts. The months read 01 to 12, not the 03 to 09 of the statements.
    addStatement("T2", "0115", "50", {line(1000, 100)});
    addStatement("T1", "0115", "50", {line(2000, 0)});
    addStatement("T3", "0115", "51", {line(40, 4)});
    addStatement("T4", "0114", "50", {line(50, 5)});

    clerk.open("ptaxltyf").reports();
    EXPECT_EQ(clerk.dismiss(), "請輸入所得格式");
    EXPECT_EQ(valuesOf(clerk.choose("所得格式", "50\t薪資").reports().at(0),
                       {"lctradeno", "lcBmonth", "lcEmonth", "lnAmounta1", "lnTax1", "lnTrate1", "lnTamount1",
                        "lnRetlabor1", "lcSalesno2"}),
              "T1|01|12|3000|100|3.33|2900|2|");
    // The year is matched as the text it is stored as, so 115 does not find 0115.
    clerk.type("所得年度", "115").reports();
    EXPECT_EQ(clerk.dismiss(), "無此資料");
}

TEST_F(TaxPrints, TheRegisterSplitsPayoutsByKindUnitAndEmployee)
{
    office.add("MDEPT", {{{"mdeptno", "M2"}, {"mdeptname", "分廠"}}});
    office.add("SEITEM", {{{"seitemno", "S3"}, {"seitname", "生日禮金"}}});
    office.add("SCHD", {{{"sno", "2"}, {"schname", "國中"}}, {{"sno", "1"}, {"schname", "國小"}}});
    // Pairs each payout with its own application: all share the number A1, and identity tells them
    // apart.
    int identity = 0;
    const auto pay = [&](int amount, const char* item, Assignments application) {
        application.insert(application.end(), {{"tradeno", "A1"}, {"pkno", ++identity}});
        office.add("SEAPITEM", {application});
        addLine("SEPITEM", "E2", amount, {{"seitemno", item}, {"btradeno", "A1"}, {"pkno2", identity}});
    };
    // The amounts are powers of two, so a sum shows which payouts are in it: 34 in a11 is 2 + 32,
    // and 63 in saleprice is the first six together. A payout of kind 1 counts twice, 8 in b2 and
    // b5, 16 in b4 and b6.
    pay(1, "S3", {{"datakind", 3}});
    pay(2, "", {{"datakind", 3}});
    pay(4, "S3", {{"datakind", 2}});
    pay(8, "S1", {{"datakind", 1}, {"sdskind", "國中"}, {"ytype", 1}});
    pay(16, "S1", {{"datakind", 1}, {"ytype", 2}});
    addLine("SEPITEM", "E2", 32, {{"seitemno", "S3"}}); // its application is gone
    addLine("SEBITEM", "E2", 64);
    addLine("SEBITEM", "E1", 128, {{"mdeptno", "M2"}});
    addLine("SEBITEM", "E2", 256, {{"mdeptno", "M2"}});
    // Neither this payout, which has no department, nor the next, from the year before, reaches a
    // row.
    addLine("SEPITEM", "E2", 512, {{"mdeptno", ""}});
    addLine("SEPITEM", "E2", 1024, {{"tradedate", QDate(2025, 12, 31)}});
    // Makes S3 the second item of the register, which gives a2 its payouts of kind 3 and
    // lcOthname2 its name.
    office.writeFile("prg/Scr_ptottax.js", "ooKey.pitemno2 = 'S3';");

    const Report report = clerk.open("ptottax").choose("報表格式", "後半頁").reports().at(0);
    EXPECT_EQ(report.layout, "rptottax2");
    EXPECT_THAT(listed(report.rows, {"mdeptname", "salesno", "a1", "a2", "a11", "c1", "b2", "b3", "b4", "b5",
                                     "b6", "saleprice", "saleprice2", "bsaleprice"}),
                ElementsAre("總公司|E2|0|1|34|4|8|0|16|8|16|63|64|64", "分廠|E1|0|0|0|0|0|0|0|0|0|0|128|128",
                            "分廠|E2|0|0|0|0|0|0|0|0|0|0|256|256"));
    // 國中 was stored first but has sno 2, so it is the second name.
    EXPECT_EQ(valuesOf(report, {"lnYear", "lcOthname1", "lcOthname2", "cCname2", "cCname3"}),
              "2026||生日禮金|國中|");

    clerk.type("year", "0100").reports();
    EXPECT_EQ(clerk.dismiss(), "查無資料");
}

} // namespace
} // namespace semox::tax
