/*
 * Drives the employee change documents salesmv, paymv and saleft through their screens as a user
 * would and compares what lands in the store. The clerk types, presses and answers; the tests then
 * read the document table and the employee's card in SALES. Saving a document also changes the
 * card, and for paymv the pay items in SAITEM, so both sides are looked at. SalaryChange adds the
 * tables that paymv calculates with. Expected dates rest on Office::today(), which is 2026-12-26.
 */
#include "support/clerk.h"
#include "support/failures.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct ChangeDocuments : testing::Test {
    ChangeDocuments()
    {
        for (const auto& [position, prefix] : {std::pair{384, "M"}, {386, "P"}, {388, "L"}})
            office.setFlag({1, position}, prefix);
        office.add("DEPT",
                   {{{"deptno", "A"}, {"deptname", "總務部"}}, {{"deptno", "B"}, {"deptname", "業務部"}}});
        office.add("MDEPT", {{{"mdeptno", "U1"}, {"mdeptname", "台北總公司職工福利委員會"}}});
        office.add("SALES", {{{"salesno", "E01"},
                              {"salesname", "王小明"},
                              {"idno", "A123456789"},
                              {"deptno", "A"},
                              {"posin", "專員"},
                              {"worktype", "D"},
                              {"jobno", "3"},
                              {"mdeptno", "U1"},
                              {"kindno", "K"},
                              {"remark", "試用"},
                              {"salarytype", 1},
                              {"salaryb", 30000},
                              {"laboinsu", 30300},
                              {"healinsu", 30300},
                              {"retlabor", 30300}},
                             {{"salesno", "E02"}, {"salesname", "林美明"}, {"deptno", "GONE"}}});
    }

    QString card(const QStringList& fields) const { return office.stored("SALES", fields).front(); }

    void addTransfer(const char* number, QDate date, const char* employee, const char* name)
    {
        office.add("SALESMV",
                   {{{"tradeno", number}, {"tradedate", date}, {"salesno", employee}, {"salesname", name}}});
    }

    // Declared before clerk, so it is built first and outlives it.
    Office office;
    Clerk clerk;
};

TEST_F(ChangeDocuments, PersonnelChangeMovesTheEmployeeAndDeletingItUndoesNothing)
{
    clerk.open("salesmv").press("新增").keys("E01\n\nB\n經理\n");
    EXPECT_EQ(clerk.shown("ndtname"), "業務部");
    EXPECT_EQ(clerk.press("存檔").answer(Answer::No), "存檔完成,是否繼續");
    EXPECT_THAT(office.stored("SALESMV", {"tradeno", "salesname", "odtname", "opos", "ndtname", "nmdtname"}),
                ElementsAre("M00001|王小明|總務部|專員|業務部|台北總公司職工福利委"));
    const QStringList post{"deptno", "posin", "worktype", "jobno", "mdeptno", "datadate"};
    EXPECT_EQ(card(post), "B|經理|D|3|U1|2026-12-26");

    clerk.press("修改");
    EXPECT_FALSE(clerk.field("員工代號").isEditable());
    // Emptying nmdeptno is a real change: the document keeps U1 as the old unit and the card's
    // unit becomes empty.
    EXPECT_EQ(clerk.type("nmdeptno", "").key(Qt::Key_Backspace).press("存檔").message(), "");
    EXPECT_THAT(office.stored("SALESMV", {"omdeptno", "nmdtname"}), ElementsAre("U1|"));

    clerk.press("刪除").answer(Answer::Yes);
    EXPECT_THAT(office.stored("SALESMV", {"tradeno"}), IsEmpty());
    // Deletion removes the document only; the card keeps the post that the two saves gave it.
    EXPECT_EQ(card(post), "B|經理|D|3||2026-12-26");
}

TEST_F(ChangeDocuments, AChosenShiftIsStoredByItsFirstCharacter)
{
    office.add("WITEM", {{{"worktype", "N2"}, {"sttime", "22:00"}, {"endtime", "06:00"}}});
    clerk.open("salesmv").press("新增").keys("E01\n").click(*clerk.field("nwktype").editor()).key(Qt::Key_F2);
    clerk.chooseFromMenu("N2\t22:00 ~ 06:00").press("存檔").answer(Answer::No);
    EXPECT_EQ(card({"worktype"}), "N");
}

TEST_F(ChangeDocuments, AnUnknownDepartmentDoesNotKeepThePreviousName)
{
    // E01 first fills the names. E02 then has a department without a DEPT row and no unit, so all
    // three must become empty instead of keeping those of E01.
    clerk.open("salesmv").press("新增").keys("E01\n").type("員工代號", "E02\n");
    EXPECT_EQ(clerk.shown("odtname") + clerk.shown("ndtname") + clerk.shown("nmdtname"), "");
}

TEST_F(ChangeDocuments, AFailedEmployeeWriteStoresNothingAndKeepsTheEntryForTheNextTry)
{
    // Writes to SALES fail until mend(). The document must not be stored without its card change,
    // so SALESMV stays empty too, and the screen keeps its mode, number and text.
    FailingWrites failing(office.store(), "SALES");
    clerk.open("salesmv").press("新增").keys("E01\n").type("npos", "經理").press("存檔");
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("存檔不成功,請重存!"));
    EXPECT_THAT(office.stored("SALESMV", {"tradeno"}), IsEmpty());
    EXPECT_EQ(clerk.screen().mode(), Mode::New);
    EXPECT_EQ(clerk.shown("序號") + clerk.shown("員工代號") + clerk.shown("npos"), "M00001E01經理");

    failing.mend();
    clerk.press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("SALESMV", {"tradeno", "salesno", "npos"}), ElementsAre("M00001|E01|經理"));
    EXPECT_EQ(card({"posin"}), "經理");
    EXPECT_THAT(office.stored("SEQNO", {"salmvseqno"}), ElementsAre("M00001")) << "taken once";
}

TEST_F(ChangeDocuments, TypedNumberingProposesANumberAndLeavesTheCounter)
{
    office.setFlag({1, 385}, "1");
    EXPECT_EQ(clerk.open("salesmv").press("新增").shown("序號"), "M00001");
    // X7 replaces the proposal. Going on with Yes proposes M00001 again, since the counter has not
    // moved. The empty salesno shows that a document can be stored without an employee.
    clerk.type("序號", "X7").press("存檔").answer(Answer::Yes);
    EXPECT_EQ(clerk.shown("序號"), "M00001");
    EXPECT_THAT(office.stored("SALESMV", {"tradeno", "salesno"}), ElementsAre("X7|"));
}

TEST_F(ChangeDocuments, LeavingIsAppliedAtEverySave)
{
    clerk.open("saleft").press("新增").keys("E01\n");
    EXPECT_EQ(clerk.cursor(), "remark1");
    // Dates are typed in years of the Republic of China: 1151130 is 30 November 2026, as 115 +
    // 1911 = 2026.
    clerk.keys("個人因素").type("離職日期", "1151130").press("存檔").answer(Answer::No);
    const QStringList status{"leftdate", "npaytype", "npbdate", "npedate", "remark"};
    EXPECT_EQ(card(status), "2026-11-30|F|||試用/個人因素/");

    // The second save applies the whole document again: F turns into T, the leaving date also
    // starts the unpaid leave, and the remark is appended a second time, because each save adds
    // /text/ to what the card holds.
    clerk.press("修改").choose("資料型態", "留職停薪").type("終止日期", "1160131").press("存檔");
    EXPECT_EQ(card(status), "2026-11-30|T|2026-11-30|2027-01-31|試用/個人因素//個人因素/");
}

TEST_F(ChangeDocuments, LeavingIsDatedAlthoughTheCursorPassesOverItsDate)
{
    // The date is not typed here; the document's date, which is today, goes to the card.
    clerk.open("saleft").press("新增").keys("E01\n退休").press("存檔").answer(Answer::No);
    EXPECT_EQ(card({"leftdate", "datadate"}), "2026-12-26|2026-12-26");
}

TEST_F(ChangeDocuments, QueryGoesByOneCriterionAtATime)
{
    addTransfer("M1", Office::today(), "", "");
    addTransfer("M2", Office::today(), "E02", "林美明");
    addTransfer("M3", Office::today(), "E01", "王小明");

    // The start of the number is enough and case does not matter: a1234 finds A123456789 and so
    // E01. The employee field is then locked, which keeps a second criterion out.
    clerk.open("salesmv").press("查詢").type("身份證號", "a1234\n");
    EXPECT_EQ(clerk.shown("中文姓名"), "王小明");
    EXPECT_FALSE(clerk.field("員工代號").isEditable());
    EXPECT_EQ(clerk.press("確定").press("離開").shown("序號"), "M3") << "a cancelled list still chooses";

    clerk.press("查詢").type("中文姓名", "明").press("確定");
    EXPECT_THAT(clerk.column("序號"), ElementsAre("M3", "M2"));
    EXPECT_EQ(clerk.pick("M2").shown("序號"), "M2");

    EXPECT_EQ(clerk.press("查詢").type("身份證號", "Z\n").dismiss(), "無此員工");
    EXPECT_EQ(clerk.press("確定").dismiss(), "資料不在檔內");
    EXPECT_EQ(clerk.shown("序號"), "M1");

    EXPECT_EQ(clerk.press("查詢").type("序號", "M3\n").press("離開").shown("序號"), "M3");
    // Leaving a query without any criterion shows M1, not the M3 that stood there before.
    EXPECT_EQ(clerk.press("查詢").press("離開").shown("序號"), "M1");
}

TEST_F(ChangeDocuments, EachDocumentNamesItsWindowsAndItsDate)
{
    const struct {
        const char* entry;
        const char* table;
        QString caption;
        const char* date;
    } documents[] = {
        {"salesmv", "SALESMV", "員工人事調整", "異動日期"},
        {"paymv", "PAYMV", "員工薪資調整", "異動日期"},
        {"saleft", "SALEFT", "員工離職調整", "離職日期"},
    };
    for (const auto& [entry, table, caption, date] : documents) {
        office.add(table, {{{"tradeno", "D1"}, {"tradedate", Office::today()}, {"salesno", "E01"}}});
        clerk.open(entry);
        EXPECT_EQ(clerk.shown(date), "0115.12.26") << entry;

        clerk.press("查詢");
        EXPECT_EQ(clerk.window().windowTitle(), caption + "查詢視窗");
        clerk.click(*clerk.field("序號").editor()).key(Qt::Key_F2);
        EXPECT_EQ(clerk.window().windowTitle(), caption + "資料選擇視窗");
        EXPECT_THAT(clerk.column(date), ElementsAre("0115.12.26")) << entry;
        clerk.press("離開").type("員工代號", "E01\n").press("確定");
        EXPECT_EQ(clerk.window().windowTitle(), caption + "資料瀏覽");
        EXPECT_THAT(clerk.column(date), ElementsAre("0115.12.26")) << entry;

        clerk.press("確定").press("瀏灠");
        EXPECT_EQ(clerk.window().windowTitle(), caption + "資料瀏覽");
        EXPECT_THAT(clerk.column(date), ElementsAre("0115.12.26")) << entry;
        clerk.press("離開").press("離開");
    }
}

TEST_F(ChangeDocuments, PeriodReportGoesByTheDateHoweverDatesAreShown)
{
    office.setFlag({1, 31}, "1");
    // M3 lies between the other two dates, so it is missing from the list for its empty employee
    // and not for its date.
    addTransfer("M1", QDate(2026, 1, 5), "E01", "");
    addTransfer("M2", QDate(2025, 11, 5), "E02", "");
    addTransfer("M3", QDate(2025, 12, 5), "", "");
    clerk.open("salesmv").press("列印");
    EXPECT_THAT(listed(clerk.reports().at(0).rows, {"tradeno"}), ElementsAre("M2", "M1"));
    EXPECT_THAT(listed(clerk.choose("排序方式", "依員工").reports().at(0).rows, {"tradeno"}),
                ElementsAre("M1", "M2"));
}

TEST_F(ChangeDocuments, LeavingReportGoesByDepartmentAndCountsNoKindAsLeaving)
{
    // E02 is on unpaid leave (2), E01 has no kind (0), and E99 left (1) but has no card. Kind 0 is
    // listed with those leaving, and E99 stands first because its department is empty.
    for (const auto& [employee, kind] : {std::pair{"E02", 2}, {"E01", 0}, {"E99", 1}})
        office.add("SALEFT", {{{"salesno", employee}, {"leftype", kind}, {"tradedate", Office::today()}}});
    const auto printed = [&] {
        return listed(clerk.reports().at(0).rows, {"salesno", "deptname", "remark2"});
    };
    clerk.open("saleft").press("列印");
    EXPECT_THAT(printed(), ElementsAre("E99||離", "E01|總務部|離"));
    clerk.choose("資料型態", "留職停薪");
    EXPECT_THAT(printed(), ElementsAre("E02||留"));
}

// Gives paymv one row in each premium, pension and tax table, so that an amount can be traced to
// its row. E01 starts with three pay items at 9, which tells an untouched item from a rewritten
// one.
struct SalaryChange : ChangeDocuments {
    SalaryChange()
    {
        // Two item codes of three characters, by salary type: 1 is paid as 001, 2 as 002.
        office.setFlag({1, 290, 6}, "001002");
        office.setFlag({1, 353, 9}, "LABHEATAX");
        // From position 360: PEN, COM, the rate 6.00 in five places, then 1 at position 371, which
        // turns compensation on, and 0 at 372.
        office.setFlag({2, 360, 13}, "PENCOM 6.0010");
        office.setFlag({2, 80}, "3");
        office.add("LABOR", {{{"laboinsu", 42000}, {"laboprice", 1050}}});
        office.add("HEALTH", {{{"healinsu", 43900}, {"hcost", 600}, {"hcost3", 2400}, {"hcost5", 3600}}});
        office.add("RETLAB", {{{"paydown", 1}, {"payup", 50000}, {"retlabor", 40100}}});
        office.add("TAX", {{{"taxdown", 1}, {"taxup", 35000}, {"tcost1", 700}}});
        office.add("STERM", {{{"sitemno", "TAX"}}, {{"sitemno", "PEN"}}});
        for (const char* item : {"001", "HEA", "TAX"})
            office.add("SAITEM", {{{"salesno", "E01"}, {"sitemno", item}, {"payprice", 9}}});
    }

    QStringList items() const { return office.stored("SAITEM", {"sitemno", "payprice", "datadate"}); }
};

TEST_F(SalaryChange, RewritesTheCardAndItsPayItems)
{
    clerk.open("paymv").press("新增").keys("E01\n\n2\n").type("nsalaryb", "40000\n");
    EXPECT_EQ(clerk.answer(Answer::Yes), "是否重新代入勞健保保額及勞退提繳工資?");
    EXPECT_EQ(clerk.cursor(), "ninsu");
    clerk.type("npeo1", "1").type("npeo2", "5").press("存檔").answer(Answer::No);

    // The document keeps the 5 typed, while the card gets 3, the limit set at {2, 80}.
    EXPECT_THAT(office.stored("PAYMV", {"ostype", "osalaryb", "nstype", "npeo2"}),
                ElementsAre("月薪|30000|2|5"));
    EXPECT_EQ(
        card({"salarytype", "salaryb", "laboinsu", "healinsu", "retlabor", "people2", "fam", "lastsdd"}),
        "2|40000|42000|43900|40100|3|4|2026-12-26");
    // Items at hand are rewritten in place without a date; new ones are added with today's. 40000
    // goes to 002, so 001 keeps its 9. HEA is hcost3, TAX takes the last band although that ends
    // at 35000, PEN is 6 % of 40100, and COM takes the same 2406 off again.
    EXPECT_THAT(items(), ElementsAre("001|9|", "HEA|2400|", "TAX|700|", "002|40000|2026-12-26",
                                     "PEN|2406|2026-12-26", "COM|-2406|2026-12-26"));
}

TEST_F(SalaryChange, OnlyWhoeverIsInTheOldSchemeMayStayThere)
{
    clerk.open("paymv").press("新增").keys("E01\n").tick("noldmk").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "勞退原為新制,不可改為舊制!!");
    EXPECT_THAT(office.stored("PAYMV", {"tradeno"}), IsEmpty());

    // With oldmk already on the card the save is allowed. No PEN or COM is added, and HEA becomes
    // 0 because the health table has no row for exactly 30300.
    office.store().from("SALES").update({{"oldmk", 1}});
    clerk.type("員工代號", "E01\n").press("存檔").answer(Answer::No);
    EXPECT_THAT(items(), ElementsAre("001|30000|", "HEA|0|", "TAX|0|"));
    EXPECT_EQ(card({"oldmk", "lastsdd"}), "1|");
}

TEST_F(SalaryChange, HiddenFieldsKeepTheirValuesWhenNothingIsProposed)
{
    office.setFlag({2, 372}, "1");
    office.setFlag({2, 121}, "0");
    office.logIn({{{2, 2}, Rights()}, {{6, 1}, Rights("1111111101")}});
    clerk.open("paymv").press("新增").keys("E01\n");
    for (const char* hidden : {"nkindno", "njobno", "oretlabor", "nretlabor"})
        EXPECT_FALSE(clerk.field(hidden).isVisible()) << hidden;
    clerk.press("存檔").answer(Answer::No);
    // Hidden fields do not overwrite the card: K, 3 and 30300 stay. The salary type and salary
    // were neither proposed nor typed, so they are stored as 0.
    EXPECT_EQ(card({"kindno", "jobno", "retlabor", "salarytype", "salaryb"}), "K|3|30300|0|0");
}

TEST_F(SalaryChange, AnEditedDocumentIsAppliedAgainWithTheTablesOfNow)
{
    office.setFlag({2, 371}, "0");
    clerk.open("paymv").press("新增").keys("E01\n").type("ninsu", "42000").press("存檔").answer(Answer::No);
    // The pension is taken from the grade in the table's band, 40100, not from the card's 30300.
    EXPECT_THAT(items(), ElementsAre("001|30000|", "HEA|0|", "TAX|0|", "PEN|2406|2026-12-26"));

    // The tables now hold 30300, and the card is altered behind the document. Saving again finds
    // the health row, 600, takes 6 % of 30300 as pension, 1818, and writes the document's own
    // values back to the card.
    office.store().from("HEALTH").update({{"healinsu", 30300}});
    office.store().from("RETLAB").update({{"retlabor", 30300}});
    office.store().from("SALES").update({{"healinsu", 0}, {"datadate", QDate()}});
    clerk.press("修改").press("存檔");
    EXPECT_THAT(items(), ElementsAre("001|30000|", "HEA|600|", "TAX|0|", "PEN|1818|2026-12-26"))
        << "no labour premium item is added, and none for compensation";
    EXPECT_EQ(card({"laboinsu", "healinsu", "datadate"}), "42000|30300|2026-12-26");
}

TEST_F(SalaryChange, AddsNoCompensationWithoutAPensionItem)
{
    // COM and its switch remain set, but without a pension amount there is nothing to offset.
    office.setFlag({2, 360, 3}, "000");
    clerk.open("paymv").press("新增").keys("E01\n").press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("SAITEM", {"sitemno"}), ElementsAre("001", "HEA", "TAX"));
}

} // namespace
} // namespace semox
