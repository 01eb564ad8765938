/*
 * Works the application screens seapply1, seapply2 and seapply3 and the item screen seitem with
 * keys, buttons and workbooks, then checks messages, grid and stored rows. Tests often save a
 * draft directly through the rules and open the screen on it, so that only the step under test
 * goes through the clerk. Questions and messages appear one at a time and are answered or
 * dismissed in the order of the checks behind them. Saving ends with a question, and saveAndStop
 * answers it so that the document stays on show for the lines that follow.
 */
#include "application_office.h"
#include "platform/files/atomic_file.h"
#include "platform/files/workbook_writer.h"
#include "support/clerk.h"
#include "support/readers.h"

namespace semox::subsidy {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct ApplicationScreen : ApplicationOffice {
    // Each row's cells are separated by "|".
    QString workbook(const QStringList& rows) const
    {
        Sheet sheet{.widths = std::vector<double>(9, 20)};
        for (const QString& row : rows) {
            std::vector<SheetCell>& cells = sheet.rows.emplace_back().cells;
            // An empty part between two bars still becomes a cell, so "|E01|100" puts the employee
            // in column 1 and leaves the unit empty.
            for (const QString& cell : row.split('|'))
                cells.push_back({static_cast<int>(cells.size()), cell});
        }
        // The name is long and partly Chinese, so a path that was cut or wrongly encoded would not
        // be found. Each call overwrites the workbook of the one before.
        const QString path = office.folder() + "/" + QString(60, 'n') + "名冊.xlsx";
        writeWorkbook(path, sheet);
        return path;
    }

    // Stops right after 匯入, leaving any question or message for the test to deal with.
    void import(const QString& path) { clerk.press("匯檔案").type("匯入檔案路徑", path).press("匯入"); }
    // Answering No keeps the saved document on the screen, where its number and totals can still
    // be read.
    void saveAndStop() { EXPECT_EQ(clerk.press("存檔").answer(Answer::No), "存檔完畢!是否繼續"); }

    Clerk clerk;
};

TEST_F(ApplicationScreen, TakesAScholarshipByKeyboardAndWarnsOfARepeat)
{
    // The same employee, child, item, year and half as the line typed below, which makes that line
    // a repeat.
    save(Kind::Scholarship, draft(Kind::Scholarship, "A00001", {{{"sdidno", "B1"}}}));
    clerk.open("seapply1").alt('A');
    EXPECT_EQ(clerk.shown("申請單號"), "A00002");
    // Enter moves from field to field. A lone Enter passes a field that keeps what the screen put
    // there, such as the roster title that comes with S1.
    clerk.keys("\nS1\n\nE02\nH1\n\n0115\n1\n\t\t\t\t\t");
    clerk.keys("\nU2\nE01\n許小明\nB1\n");
    // The warning comes as soon as the child's number is left, before the school and the amount
    // are typed, and typing then goes on in the same row.
    EXPECT_EQ(clerk.dismiss(), "已重複領取");
    EXPECT_EQ(clerk.cell(0, "身份證號"), "A123456789");
    // No Enter follows the amount, so saving has to take in the cell still being edited.
    clerk.keys("青溪國小\n國小\n三\n2,500");
    saveAndStop();

    EXPECT_EQ(clerk.shown("合計金額"), "2,500");
    // The last row is the new one, since A00001 is in the table as well.
    EXPECT_EQ(
        office.stored("SEAPPLY", {"tradeno", "serptname", "appuser", "wkuser", "efdate", "ytype"}).back(),
        "A00002|獎學金名冊|E02|H1|2026-12-26|1");
    EXPECT_EQ(
        office.stored("SEAPITEM", {"tradeno", "pkno", "mdeptno", "sdname", "sdschool", "sdskind", "sdyear"})
            .back(),
        "A00002|1|U2|許小明|青溪國小|國小|三");
}

TEST_F(ApplicationScreen, TakesItsNumberWhenItIsFirstSavedAndNeverAgain)
{
    office.add("SESEQNO", {{{"apseqno", "A00041"}}});
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    clerk.open("seapply3").press("修改").typeCell(0, "金額", "50");
    saveAndStop();
    // Saving an application that already has its number leaves the counter alone.
    EXPECT_THAT(office.stored("SESEQNO", {"apseqno"}), ElementsAre("A00041"));

    EXPECT_EQ(clerk.press("新增").shown("申請單號"), "A00042");
    // Another workstation uses up A00042 while the screen shows it. The number on show is only a
    // forecast; saving draws the next one from the counter, A00043.
    office.otherWorkstation()->from("SESEQNO").update({{"apseqno", "A00042"}});
    clerk.typeCell(0, "員工代號", "E02").typeCell(0, "金額", "5");
    saveAndStop();
    EXPECT_EQ(clerk.shown("申請單號"), "A00043");
    EXPECT_THAT(office.stored("SEAPPLY", {"tradeno", "totpay"}), ElementsAre("A1|50", "A00043|5"));
}

TEST_F(ApplicationScreen, GivesInsertedAndCopiedLinesNewIdentitiesAndNoPayments)
{
    // The header says that 6 identities are used up, so this line is stored with 7.
    save(Kind::General, draft(Kind::General, "A1", {{{"tpay", 100}, {"clsmark", 1}, {"saleprice", 100.4_d}}},
                              {{"imaxno", 6}}));
    clerk.open("seapply3").press("修改").clickCell(0, "金額").key(Qt::Key_R, Qt::ControlModifier);
    clerk.clickCell(0, "備註").key(Qt::Key_I, Qt::ControlModifier);
    clerk.typeCell(1, "員工代號", "E02").typeCell(1, "金額", "5");
    saveAndStop();

    // Line numbers follow the position and identities the order of creation, hence 7, 9, 8. The
    // copy keeps the amount of 100.4 but not the payment, which belongs to identity 7 alone.
    EXPECT_THAT(office.stored("SEAPITEM", {"line_no", "pkno", "saleprice", "tpay", "clsmark"}),
                ElementsAre("1|7|100.4|100|1", "2|9|5|0|0", "3|8|100.4|0|0"));
}

TEST_F(ApplicationScreen, FillsFromEmployeesAndCopiesAnotherApplication)
{
    save(Kind::General, draft(Kind::General, "A1", {{}}, {{"imaxno", 6}}));
    clerk.open("seapply3").press("修改").press("代員工");
    EXPECT_EQ(clerk.answer(Answer::Yes), "明細中已有資料,是否確定代入?");
    // 12.5 is rounded up to 13 on each line. The fill replaces the old line and goes on counting
    // from 8, never giving out 7 again.
    clerk.type("金額", "12.5").press("確定");
    EXPECT_THAT(listed(clerk.grid().rows(), {"salesno", "mdeptno", "saleprice", "pkno"}),
                ElementsAre("E02|U2|13|8", "E01|U1|13|9", "E03|U1|13|10"));

    clerk.press("代員工").answer(Answer::Yes);
    // Both conditions must hold: D1 has E02 and E01, U1 has E01 and E03, so E01 alone is left.
    clerk.type("部門", "D1").type("單位代號", "U1").press("確定");
    EXPECT_THAT(clerk.column("識別序"), ElementsAre("11"));
    clerk.press("代員工").answer(Answer::Yes);
    // Leaving the fill dialog, or confirming a copy without a number, changes nothing even though
    // the question was answered with Yes.
    clerk.press("離開").press("複製").press("確定");
    EXPECT_THAT(clerk.column("識別序"), ElementsAre("11"));

    clerk.press("還原").press("新增").press("複製").key(Qt::Key_F2).pick("A1").press("確定");
    EXPECT_EQ(clerk.shown("科目名稱"), "獎學金");
    saveAndStop();
    EXPECT_THAT(office.stored("SEAPITEM", {"tradeno", "pkno", "saleprice"}),
                ElementsAre("A1|7|100", "A00001|1|100"));
}

TEST_F(ApplicationScreen, ImportsScholarshipsAndListsWhatIsSuspect)
{
    save(Kind::Scholarship, draft(Kind::Scholarship, "A1", {{{"sdidno", "B1"}}}));
    clerk.open("seapply1").press("新增");
    // The item, the year and the half are asked for one after another before a file is accepted,
    // because a repeated claim is recognised by all three.
    EXPECT_EQ(clerk.press("匯檔案").dismiss(), "請輸入科目代號");
    EXPECT_EQ(clerk.type("科目代號", "S1").press("匯檔案").dismiss(), "請輸入年度");
    EXPECT_EQ(clerk.type("年度", "0115").press("匯檔案").dismiss(), "請選擇上半年或下半年");
    clerk.choose("ytype", "上半年");
    import(workbook(
        {"單位|員工", "|E01|大寶|B1| 青溪國小| 國小|三|1,500|優等", "U2|E01|二寶|B2||||800", "|E03||||||1"}));

    // The messages come in a fixed order: repeated claims, unknown employees, leavers, then
    // employees listed twice. The heading row is taken for a line, so its word 員工 is reported as
    // an unknown number.
    EXPECT_EQ(clerk.dismiss(), "員工編號:E01/B1, 重覆申請");
    EXPECT_EQ(clerk.dismiss(), "員工編號:員工, 員工編號有誤,請檢查");
    EXPECT_EQ(clerk.dismiss(), "員工編號:E03於0115.03.31離職,");
    // The unit's name 台中營業所 is cut to four characters here.
    EXPECT_EQ(clerk.dismiss(), "員工編號:E01/單位:台中營業, 員工編號有重覆");
    // 1500 + 800 + 1 = 2301; the heading adds nothing to the sum but counts as the fourth line.
    EXPECT_EQ(clerk.shown("合計金額"), "2,301");
    EXPECT_EQ(clerk.shown("合計人數"), "4");
    // A row without a unit takes the employee's own, while the second row keeps its U2. E01 stays
    // twice, since a scholarship has a line for each child.
    EXPECT_THAT(listed(clerk.grid().rows(), {"mdeptno", "sdname", "sdschool", "sdskind", "sdyear", "rem"}),
                ElementsAre("單位|||||", "U1|大寶|青溪國小|國小|三|優等", "U2|二寶||||", "U1|||||"));
}

TEST_F(ApplicationScreen, ImportsTheColumnsOfTheOtherKinds)
{
    clerk.open("seapply2").press("新增").type("科目代號", "S1");
    import(workbook({"U2|E01|母|許母|81歲|3000|臥床"}));
    EXPECT_EQ(clerk.dismiss(), "員工編號:E01/許母, 未申請過需補資料");
    saveAndStop();
    // The age is read up to its first character that is no digit, so 81歲 is stored as 81.
    EXPECT_THAT(office.stored("SEAPITEM", {"mdeptno", "famp", "famname", "famage", "saleprice", "rem"}),
                ElementsAre("U2|母|許母|81|3000|臥床"));

    clerk.open("seapply3").press("新增").type("科目代號", "S1");
    import(workbook({"|E02|200|結婚|2026/05/20|F7", "|E01|100", "|E02|999"}));
    // General subsidies are sorted by employee before they are numbered. E02's second row, with
    // 999, is dropped without a message and the first one stays.
    EXPECT_THAT(
        listed(clerk.grid().rows(), {"line_no", "pkno", "salesno", "saleprice", "rem", "okdate", "fileno"}),
        ElementsAre("1|1|E01|100|||", "2|2|E02|200|結婚|2026-05-20|F7"));
}

TEST_F(ApplicationScreen, NamesAFigureThatIsNoNumberAndRefusesOneTooLarge)
{
    clerk.open("seapply3").press("新增").type("科目代號", "S1");
    import(workbook({"|E01|1500", "|E02|abc"}));
    // A text in place of an amount does not stop the import: the line comes in with 0 and the
    // message says where to look.
    EXPECT_EQ(clerk.dismiss(), "下列儲存格不是數字,已以 0 匯入,請檢查:\n第 2 列的金額「abc」");
    EXPECT_EQ(clerk.showing(), "seapply3");

    import(workbook({"|E01|99999999999999999999"}));
    EXPECT_EQ(clerk.answer(Answer::Yes), "明細中已有資料,是否確定匯入?");
    EXPECT_THAT(clerk.dismiss().toStdString(),
                HasSubstr("第 1 列的金額 99999999999999999999 超出可存放的位數"));
    // After a refusal the import dialog is still open and has to be left before the grid can be
    // read.
    clerk.press("離開");
    // The refused workbook has changed nothing, not even the line for E01 that it would have
    // replaced.
    EXPECT_THAT(listed(clerk.grid().rows(), {"salesno", "saleprice"}), ElementsAre("E01|1500", "E02|0"));
}

TEST_F(ApplicationScreen, KeepsItsLinesWhenAnImportFailsOrIsDeclinedAndDoesNotWarnOfThemAgain)
{
    save(Kind::General, draft(Kind::General, "A1", {{{"salesno", "E03"}}}));
    // Plain text under a workbook's name, so the path is accepted and the reading fails.
    office.writeFile("text.xlsx", "E02,100");
    clerk.open("seapply3").press("修改");
    import(office.folder());
    EXPECT_EQ(clerk.dismiss(), "檔路徑輸入錯誤,請檢查");
    clerk.press("瀏覽").chooseFile(office.folder() + "/text.xlsx").press("匯入");
    EXPECT_EQ(clerk.answer(Answer::Yes), "明細中已有資料,是否確定匯入?");
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("text.xlsx"));
    clerk.press("離開");
    EXPECT_EQ(clerk.showing(), "seapply3");
    // E03 has left, but nothing was imported, so the checks do not run and no warning appears.
    EXPECT_EQ(clerk.message(), "");
    import(workbook({"|E02|5"}));
    EXPECT_EQ(clerk.answer(Answer::No), "明細中已有資料,是否確定匯入?");

    // Declining closes the dialog, unlike a failure, which leaves it open for another path.
    EXPECT_EQ(clerk.showing(), "seapply3");
    EXPECT_EQ(clerk.message(), "");
    EXPECT_THAT(listed(clerk.grid().rows(), {"salesno", "pkno", "mdeptno"}), ElementsAre("E03|1|U1"));
}

// A general subsidy's columns as a clerk types them into LibreOffice: a unit, an employee, an amount, a
// remark, an effective date and a file number, with a row left empty and figures that are formulas.
const QByteArray generalSheet = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document office:mimetype="application/vnd.oasis.opendocument.spreadsheet"
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:s="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:n="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2">
<office:automatic-styles>
 <n:date-style s:name="D"><n:year/><n:text>-</n:text><n:month/><n:text>-</n:text><n:day/></n:date-style>
 <n:number-style s:name="M">
  <n:number n:decimal-places="0" n:min-integer-digits="1" n:grouping="true"/>
 </n:number-style>
 <s:style s:name="date" s:family="table-cell" s:data-style-name="D"/>
 <s:style s:name="money" s:family="table-cell" s:data-style-name="M"/>
</office:automatic-styles>
<office:body><office:spreadsheet><t:table t:name="名冊">
 <t:table-row>
  <t:table-cell office:value-type="string"><text:p>U2</text:p></t:table-cell>
  <t:table-cell office:value-type="string"><text:p>E01</text:p></t:table-cell>
  <t:table-cell t:style-name="money" office:value-type="float" office:value="1500"/>
  <t:table-cell office:value-type="string"><text:p>結婚</text:p></t:table-cell>
  <t:table-cell t:style-name="date" office:value-type="date" office:date-value="2026-05-20"/>
  <t:table-cell office:value-type="float" office:value="7"/>
 </t:table-row>
 <t:table-row><t:table-cell/></t:table-row>
 <t:table-row>
  <t:table-cell/>
  <t:table-cell office:value-type="string"><text:p>E02</text:p></t:table-cell>
  <t:table-cell t:style-name="money" t:formula="of:=[.C1]*2"/>
  <t:table-cell/>
  <t:table-cell t:style-name="date" t:formula="of:=[.E1]+12"/>
  <t:table-cell t:formula="of:=&quot;F-&quot;&amp;([.F1]+1)"/>
 </t:table-row>
</t:table></office:spreadsheet></office:body></office:document>)xml";

TEST_F(ApplicationScreen, ImportsWhatLibreOfficeWroteAndKeepsItsLinesWhenAFileIsDamaged)
{
    const QTemporaryDir folder;
    office.writeFile("名冊.fods", generalSheet);
    const QString written = converted(office.folder() + "/名冊.fods", "xlsx", folder);
    // An xlsx file is a zip archive with its directory at the end, so cutting off the last 200
    // bytes leaves a file that cannot be opened as one.
    office.writeFile("半個.xlsx", readFile(written).chopped(200));
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    clerk.open("seapply3").press("修改");

    import(office.folder() + "/半個.xlsx");
    EXPECT_EQ(clerk.answer(Answer::Yes), "明細中已有資料,是否確定匯入?");
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("已損壞"));
    clerk.press("離開");
    EXPECT_THAT(listed(clerk.grid().rows(), {"salesno", "saleprice"}), ElementsAre("E01|100"));

    import(written);
    EXPECT_EQ(clerk.answer(Answer::Yes), "明細中已有資料,是否確定匯入?");
    // The empty row between the two employees comes in as a line without an employee and is
    // reported as such.
    EXPECT_EQ(clerk.dismiss(), "員工編號:, 員工編號有誤,請檢查");
    // The formulas arrive as their results: 1500 * 2 = 3000, 2026-05-20 plus 12 days is
    // 2026-06-01, and 7 + 1 behind "F-" is F-8. The blank employee sorts first and takes identity
    // 2, because the replaced line had 1.
    EXPECT_THAT(
        listed(clerk.grid().rows(), {"pkno", "mdeptno", "salesno", "saleprice", "rem", "okdate", "fileno"}),
        ElementsAre("2|||0|||", "3|U2|E01|1500|結婚|2026-05-20|7", "4|U2|E02|3000||2026-06-01|F-8"));
    saveAndStop();
    // Saving drops the line without an employee and numbers the rest from 1.
    EXPECT_THAT(office.stored("SEAPITEM", {"line_no", "salesno", "saleprice"}),
                ElementsAre("1|E01|1500", "2|E02|3000"));
}

TEST_F(ApplicationScreen, FindsALineByNumberOrEmployee)
{
    save(Kind::General, draft(Kind::General, "A1", {{}, {{"salesno", "E02"}}, {}, {{"salesno", "E02"}}}));
    clerk.open("seapply3").press("修改").press("速查明細資料").press("確定");
    EXPECT_EQ(clerk.dismiss(), "請至少輸入項次或員工編號才可進行查詢");
    clerk.type("員工編號", "E02\n");
    EXPECT_EQ(clerk.shown("員工名稱"), "林美玲");
    EXPECT_THAT(clerk.press("確定").column("項次"), ElementsAre("2", "4"));
    EXPECT_EQ(clerk.pick("4").grid().currentRow(), 3);

    const auto rowFor = [&](const char* number) {
        return clerk.press("速查明細資料")
            .type("項次", number)
            .type("員工編號", "E02")
            .press("確定")
            .grid()
            .currentRow();
    };
    EXPECT_EQ(rowFor("3"), 2);
    EXPECT_EQ(rowFor("9"), 0);
}

TEST_F(ApplicationScreen, IsReachedByQueryAndBrowseList)
{
    save(Kind::General,
         draft(Kind::General, "A1", {}, {{"appuser", "E01"}, {"tradedate", QDate(2026, 1, 5)}}));
    save(Kind::General, draft(Kind::General, "A2", {}, {{"seitemno", "S10"}}));
    save(Kind::General, draft(Kind::General, "A3", {}, {{"appuser", "E02"}, {"wkuser", "H1"}}));
    save(Kind::Scholarship, draft(Kind::Scholarship, "A4", {}, {{"tradedate", QDate(2026, 2, 1)}}));
    clerk.open("seapply3").press("查詢").type("科目代號", "S1").press("確定");
    // A2 is left out for its item S10 and A4 for its kind. A1 has the item S1 but is dated
    // 2026-01-05, outside what the query lists as it opens.
    EXPECT_THAT(clerk.column("申請單號"), ElementsAre("A3"));
    EXPECT_EQ(clerk.pick("A3").shown("申請單號"), "A3");

    EXPECT_EQ(clerk.press("查詢").type("申請單號", "A9\n").dismiss(), "此資料不在檔內");
    // A number of another kind is still found and fills in the item and the period. The search
    // itself keeps to general subsidies up to 2026-02-01, so A1 is the only match and opens
    // without a list.
    clerk.type("申請單號", "A4\n");
    EXPECT_EQ(clerk.shown("科目名稱"), "獎學金");
    EXPECT_EQ(clerk.screen().period("period").to, QDate(2026, 2, 1));
    EXPECT_EQ(clerk.press("確定").shown("申請單號"), "A1");

    clerk.press("瀏灠").choose("排序欄位", "申請人員");
    // The order goes by the applicant's name and not by the code: 林美玲 (E02) stands before 許功蓋
    // (E01), and the application without an applicant comes first.
    EXPECT_THAT(clerk.column("申請單號"), ElementsAre("A2", "A3", "A1"));
    EXPECT_THAT(clerk.column("經辦人員"), ElementsAre("", "石佩雲", ""));
    EXPECT_EQ(clerk.doubleClickCell(0, "經辦人員").shown("申請單號"), "A2");
}

// The picker vouches for the code it put there, and for nothing typed over it afterwards.
TEST_F(ApplicationScreen, ChecksACodeTypedOverAPickedOne)
{
    struct Place {
        const char* field;
        std::function<void()> reach;
        const char* picked;
    };
    const std::vector<Place> places{
        {"經辦人員", [&] { clerk.click(*clerk.field("經辦人員").editor()); }, "H1"},
        {"員工代號", [&] { clerk.clickCell(0, "員工代號"); }, "E02"},
    };
    // Picks with F2, then types this over the pick unless it is null, and leaves with Enter.
    const auto pickAndType = [&](const Place& place, const QString& typed) {
        place.reach();
        // The field is emptied first, since it still holds the code from the round before.
        clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).key(Qt::Key_F2).pick(place.picked);
        // A null string leaves the pick as it is; an empty one would clear the field.
        if (!typed.isNull())
            clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys(typed);
        clerk.key(Qt::Key_Return);
        // Gives back an empty text when the code was accepted, so one call covers both outcomes.
        return clerk.message().isEmpty() ? QString() : clerk.dismiss();
    };
    clerk.open("seapply3").press("新增");
    for (const Place& place : places) {
        SCOPED_TRACE(place.field);
        EXPECT_EQ(pickAndType(place, "E002X"), "此資料不在檔內");
        EXPECT_EQ(pickAndType(place, "ZZZ9"), "此資料不在檔內");
        EXPECT_EQ(pickAndType(place, {}), "");
        EXPECT_EQ(pickAndType(place, place.picked), "");
    }

    clerk.clickCell(0, "員工代號").key(Qt::Key_F2).pick("E02");
    // No Enter here: saving must check the cell still being edited and store nothing when the code
    // is unknown.
    clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys("ZZZ9").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "此資料不在檔內");
    EXPECT_THAT(office.stored("SEAPITEM", {"salesno"}), testing::IsEmpty());
    clerk.typeCell(0, "員工代號", "E01").typeCell(0, "金額", "5");
    saveAndStop();
    EXPECT_THAT(office.stored("SEAPITEM", {"salesno"}), ElementsAre("E01"));
    // H1 is still there from the last round of the first place above.
    EXPECT_THAT(office.stored("SEAPPLY", {"wkuser"}), ElementsAre("H1"));
}

TEST_F(ApplicationScreen, PrintsItsRosterWithTheChosenLayout)
{
    save(Kind::General,
         draft(Kind::General, "A1", {{{"mdeptno", "U1"}}, {{"salesno", "E99"}}}, {{"serptname", "名冊"}}));
    const Report roster = clerk.open("seapply3").press("列印").reports().at(0);
    EXPECT_EQ(roster.layout, "rpseapply3");
    EXPECT_EQ(roster.values.at("cSerptname"), "名冊");
    // E99 is not on file, yet its line is printed with the name, identity number and unit left
    // blank.
    EXPECT_THAT(listed(roster.rows, {"salesno", "salesname", "idno", "mdeptname"}),
                ElementsAre("E01|許功蓋|A123456789|台中營業所", "E99|||"));

    const auto layout = [&] { return clerk.reports().at(0).layout; };
    clerk.tick("自訂格式").type("檔名", " mine");
    EXPECT_THAT(clerk.press("螢幕預視").dismiss().toStdString(), HasSubstr("mine"));
    EXPECT_THAT(clerk.type("檔名", "../rpt/rpseapply3").press("螢幕預視").dismiss().toStdString(),
                HasSubstr(".."));
    clerk.tick("列生效日期及檔案編號");
    // The layout with dates is used although 自訂格式 was ticked earlier.
    EXPECT_EQ(layout(), "rpseapply31");
    clerk.tick("列生效日期及檔案編號", false).tick("自訂格式", false);
    EXPECT_EQ(layout(), "rpseapply3");
}

TEST_F(ApplicationScreen, PrintsAStandardTitleAndTheTotalThatItSaved)
{
    // Each amount is rounded before adding, 100 + 100 = 200. Rounding the sum of 200.8 would print
    // 201 and contradict the stored total.
    save(Kind::General, draft(Kind::General, "A1", {{{"saleprice", 100.4_d}}, {{"saleprice", 100.4_d}}}));
    const QString path = office.folder() + "/roster.pdf";
    writePdf(clerk.open("seapply3").press("列印").reports().at(0), path);

    // Blanks are removed because text taken out of a PDF may have them between characters that
    // belong together.
    const std::string page = pdfText(path).remove(' ').toStdString();
    EXPECT_THAT(page, HasSubstr("一般補助金申請清冊"));
    EXPECT_THAT(page, HasSubstr("合計2筆200"));
}

TEST_F(ApplicationScreen, ItemsNameAnAccountOnFile)
{
    office.add("COSTI", {{{"itemno", "5100"}, {"itemname", "獎助"}}});
    EXPECT_EQ(clerk.open("seitem").press("修改").typeCell(0, "費用科目", "9\n").dismiss(), "此資料不在檔內");
    // Row 2 is a new one below S1 and S10. It has a name but no code, so saving drops it and two
    // rows remain.
    clerk.typeCell(0, "費用科目", "5100").typeCell(2, "科目名稱", "無代號");
    EXPECT_EQ(clerk.press("存檔").dismiss(), "存檔完畢!");
    EXPECT_THAT(clerk.column("費用名稱"), ElementsAre("獎助", ""));
}

TEST_F(ApplicationScreen, ItemsAreEditedAgainFromTheFirstCellOfTheRow)
{
    office.add("COSTI", {{{"itemno", "5100"}, {"itemname", "獎助"}}});
    office.add("SEITEM", {{{"seitemno", "A"}}, {{"seitemno", "B"}}});
    // A way of moving the cursor during the first edit, and the row in which the next edit should
    // begin.
    struct Case {
        const char* move;
        std::function<void()> made;
        int row;
    };
    const std::vector<Case> cases{
        {"Tab", [&] { clerk.keys("\t\t"); }, 0},
        {"a click in the account", [&] { clerk.clickCell(0, "費用科目"); }, 0},
        {"a click in another row", [&] { clerk.clickCell(1, "格式檔名"); }, 1},
    };
    clerk.open("seitem");
    for (const Case& each : cases) {
        clerk.press("修改");
        each.made();
        // Z is typed without clicking anywhere, so it lands wherever the second 修改 put the cursor,
        // and it replaces the whole code there.
        clerk.press("還原").press("修改").keys("Z");
        EXPECT_EQ(clerk.cursor(), "seitemno") << each.move;
        EXPECT_EQ(clerk.cell(each.row, "科目代號"), "Z") << each.move;
        clerk.press("還原");
    }
}

} // namespace
} // namespace semox::subsidy
