/*
 * Checks the two ways employees move between installations: export to and import from exchange
 * files, and direct transfer out of another installation's data folder. The fixture holds a branch
 * database as the source and an office as the target, which share the employee A with different
 * contents. Rows marked 新 come from the branch and rows marked 舊 were in the office before, so the
 * stored names show which side won. Tests of refused or failed moves end by checking that the
 * office still holds its first rows.
 */
#include "maintenance/rules/employee_exchange.h"
#include "maintenance/rules/employee_transfer.h"
#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "platform/files/exchange_table.h"
#include "platform/store/builder.h"
#include "support/clerk.h"
#include "support/readers.h"
#include "support/system.h"

namespace semox::maintenance {
namespace {

using namespace testing;

const QDate march(2026, 3, 1);
const QDate june(2026, 6, 21);
// The empty start of the period and the empty first code leave the lower ends open. The last code
// must be given, since an empty one selects nobody. With no pay type named, employees of every
// type are taken.
const EmployeeSelection everybody{{{}, Office::today()}, {"", "ZZ"}};

// A branch office, whose data folder is the source, and the head office that the session is on.
class EmployeeMoves : public Test {
protected:
    EmployeeMoves()
    {
        const auto employee = [&](const char* code, QDate changed, int salarytype) {
            branch.insert("SALES", {{"salesno", code},
                                    {"salesname", QString("新") + code},
                                    {"datadate", changed},
                                    {"salarytype", salarytype},
                                    {"salaryb", 40000},
                                    {"laboinsu", 40100},
                                    {"healinsu", 40200}});
        };
        // B goes in before A, so that a selection expected as AB also shows that the rows come
        // sorted by code.
        employee("B", june, 1);
        employee("A", june, 1);
        employee("C", march, 1);
        employee("D", june, 2);
        // The family rows disagree with the employees on purpose: C has one row of each date, A's
        // row is older than A's own change, and X has no employee at all.
        for (const auto& [code, changed] :
             {std::pair{"C", march}, {"C", june}, {"A", march}, {"D", june}, {"X", june}})
            branch.insert("SAFAM", {{"salesno", code}, {"datadate", changed}, {"famname", "新"}});
        // The office's items carry 555, so a 999 among them would show that a transfer had copied
        // the branch's pay items.
        branch.insert("SAITEM", {{"salesno", "A"}, {"datadate", june}, {"sitemno", "999"}});

        // A is on both sides and Z only in the office. Each has two family rows, so replacing A's
        // list with the branch's single row looks different from adding to it. The three amounts
        // differ from the branch's for the same reason.
        for (const char* code : {"A", "Z"}) {
            office.add("SALES", {{{"salesno", code},
                                  {"salesname", "舊"},
                                  {"salaryb", 30000},
                                  {"laboinsu", 30100},
                                  {"healinsu", 30200}}});
            office.add("SAFAM",
                       {{{"salesno", code}, {"famname", "舊"}}, {{"salesno", code}, {"famname", "舊"}}});
            office.add("SAITEM", {{{"salesno", code}, {"sitemno", "555"}}});
        }
    }

    // Runs while the members are being initialized, to create the database file before branch
    // opens it.
    QString built() const
    {
        buildDatabase(folder.filePath("semox.db"), catalogue());
        return folder.filePath("semox.db");
    }

    // A name may lead through a subfolder, which must exist by then.
    QString written(const QString& name, const Table& rows) const
    {
        replaceFile(folder.filePath(name), encodeExchangeTable(rows, june, {}).table);
        return folder.filePath(name);
    }

    // Gives A and B: C changed in March and D has pay type 2.
    EmployeeRows ofJune()
    {
        return TransferSource(folder.path()).select({{june, june}, {"", "ZZ"}, 1}, catalogue());
    }
    // The employees are passed a second time, as the list that a clerk could have edited in the
    // preview; here it is the selection unchanged.
    void transfer(const EmployeeRows& rows, const QString& structure = {})
    {
        applyTransfer(office.store(), session().flags(), rows, rows.at("SALES"), structure);
    }
    QStringList employees() const { return office.stored("SALES", {"salesno", "salesname"}); }
    QStringList families() const { return office.stored("SAFAM", {"salesno", "famname"}); }
    // Pay items are only counted, one each for A and Z, while employees and families are compared
    // by content.
    void expectUnchanged() const
    {
        EXPECT_THAT(employees(), ElementsAre("A|舊", "Z|舊"));
        EXPECT_THAT(families(), ElementsAre("A|舊", "A|舊", "Z|舊", "Z|舊"));
        EXPECT_EQ(office.store().from("SAITEM").count(), 2);
    }

    const Office office;
    const QTemporaryDir folder;
    // Must stay below folder: its initializer calls built(), which writes into that folder, and
    // the connection has to close before the folder is removed.
    Store branch{built(), catalogue()};
};

TEST_F(EmployeeMoves, CarryWholeListsOfTheSelected)
{
    // A family list comes whole if its employee or any one of its rows changed in the period. In
    // the first case C is no selected employee, but the row of June brings both C rows, and A's
    // row of March comes because A changed in June. X, without an employee to show a pay type,
    // comes only where no type is asked for.
    const std::tuple<EmployeeSelection, const char*, const char*> cases[] = {
        {{{june, june}, {"", "ZZ"}, 1}, "AB", "ACC"}, {{{june, june}, {"", "ZZ"}, 2}, "D", "D"},
        {{{june, june}, {"B", "X"}}, "BD", "CCDX"},   {{{march, june}, {"A", ""}}, "", ""},
        {{{june, march}, {"", "ZZ"}}, "", ""},
    };
    for (const auto& [selection, employees, families] : cases) {
        const EmployeeRows rows = selectEmployees(branch, selection);
        EXPECT_EQ(listed(rows.at("SALES"), {"salesno"}).join(""), employees);
        EXPECT_EQ(listed(rows.at("SAFAM"), {"salesno"}).join(""), families);
    }
}

TEST(EmployeeExchange, BringsEveryFieldOfTheSampleToAnotherInstallation)
{
    const QTemporaryDir folder;
    EmployeeRows sent;
    {
        const Office sender(Office::Data::Sample);
        // Values that are easily spoiled on the way: characters whose second byte in Big5 is a
        // backslash, a line break, and a fraction. The length 4 is given because the bytes contain
        // a zero, at which the array would otherwise end.
        sender.store().from("SALES").withId(1).update({{"remark", "許功蓋\n第二行"},
                                                       {"gphoto", Value(QByteArray("\xff\xd8\0 ", 4))},
                                                       {"tallh", 175.5_d}});
        sent = selectEmployees(sender.store(), everybody);
        EXPECT_THAT(exportEmployees(sender.store(), everybody, {folder.path(), DateFormat::DayFirst, june}),
                    IsEmpty());
    }
    const Office receiver;
    // A file's number is its table's place in employeeTables, counted from 1, so the order of that
    // list is part of the file format.
    for (int number = 1; const QString& table : employeeTables) {
        const QString file = folder.filePath(QString("261226B%1.DBF").arg(number++));
        importEmployees(receiver.store(), file);
        // Two empty tables would also compare equal and prove nothing.
        EXPECT_FALSE(sent.at(table).empty()) << table.toStdString();
        EXPECT_TRUE(std::ranges::equal(receiver.store().from(table).rows(), sent.at(table)))
            << table.toStdString();
        // The reader gives a heading and a line of fields before the rows, hence the 2.
        EXPECT_EQ(exchangeTableLines(file).size(), 2 + sent.at(table).size());
    }
}

TEST_F(EmployeeMoves, TheExportScreenNamesItsFilesAndSaysWhatTheyCannotCarry)
{
    // Brings both employees into the screen's selection. Their pay items have no date of their own
    // and are exported along with them.
    office.store().from("SALES").update({{"datadate", june}, {"salarytype", 1}});
    Clerk clerk;
    EXPECT_EQ(clerk.open("salesout").type("匯出路徑", " ").press("確定").dismiss(), "請輸入資料輸出之路徑");
    EXPECT_TRUE(clerk.type("匯出路徑", "none").press("確定").dismiss().contains("不存在"));
    clerk.type("匯出路徑", folder.path()).type("changed.xendno", "0115.12.21");
    EXPECT_EQ(clerk.press("確定").dismiss(), "匯出成功!");
    // The date in the name is the end of the period, with two digits each for year, month and day:
    // 0115.12.21 becomes 151221. B2 is the pay items.
    EXPECT_THAT(exchangeTableLines(folder.filePath("151221B2.DBF")),
                ElementsAre(_, "SALESNO C10|DATADATE D8|SITEMNO C6|PAYPRICE N9|FCNO L1|SALARYTYPE N1",
                            "'A'|None|'555'|0|False|1", "'Z'|None|'555'|0|False|1"));

    // The file cannot carry this name, and the message says so by employee, file and field.
    office.store().from("SALES").equal("salesno", "Z").update({{"salesname", "游錫堃"}});
    EXPECT_TRUE(clerk.press("確定").dismiss().endsWith("\n員工 Z:151221B1.DBF 的欄位 salesname"));
}

TEST_F(EmployeeMoves, AnExportWritesAllItsFilesOrNone)
{
    // A folder that already bears the fourth file's name makes that file fail, so the files before
    // it must not be left behind either.
    makeFolder(folder.filePath("151226B4.DBF"));
    EXPECT_THROW(exportEmployees(branch, everybody, {folder.path()}), Failure);
    EXPECT_THROW(exportEmployees(branch, {}, {folder.path()}), Refusal);
    EXPECT_THAT(entriesOf(folder.path()), ElementsAre("semox.db"));
}

TEST_F(EmployeeMoves, AnImportReplacesTheFilesEmployeesInItsOwnTable)
{
    // The file has a field that SAFAM lacks and a row without a code; both are passed over. N is
    // imported although no employee N exists, because an import touches only the table its file
    // belongs to.
    Table rows({Field::text("salesno", 10), Field::text("famname", 8), Field::text("unknown", 1)});
    for (const char* code : {"A", "", "N"})
        rows.append({{"salesno", code}, {"famname", "新"}});
    // The folder is named like an employee file, so the table must be told from the end of the
    // file's own name, B4, and not from the rest of the path.
    makeFolder(folder.filePath("B1.DBF"));
    const QString file = written("B1.DBF/1B4.DBF", rows);

    Clerk clerk;
    EXPECT_EQ(clerk.open("salesin").press("瀏覽").chooseFile(file).press("確定").dismiss(), "匯入存檔成功!");
    EXPECT_THAT(families(), ElementsAre("Z|舊", "Z|舊", "A|新", "N|新"));
    EXPECT_THAT(employees(), ElementsAre("A|舊", "Z|舊"));
}

TEST_F(EmployeeMoves, AnUnfitFileChangesNothing)
{
    const auto rowsOf = [](const Schema& fields, const std::vector<Assignments>& values) {
        Table rows(fields);
        for (const Assignments& row : values)
            rows.append(row);
        return rows;
    };
    // Wide enough for a code of twelve characters, which the import must refuse: cut to ten it
    // would read as A and replace another employee's rows.
    const Field code = Field::text("salesno", 12);
    replaceFile(folder.filePath("junkB1.DBF"), QByteArray(100, 'x'));
    // The first file fails by its name alone, as the ending must be in capitals. The last one
    // holds an amount of eleven digits for a field of nine.
    const std::pair<QString, const char*> cases[] = {
        {written("lowerb1.dbf", Table({code})), "不是員工資料檔"},
        {folder.filePath("noneB1.DBF"), "找不到"},
        {folder.filePath("junkB1.DBF"), "不是資料表"},
        {written("otherB1.DBF", Table({Field::text("name", 1)})), "沒有員工代號"},
        {written("twiceB1.DBF", rowsOf({code}, {{{"salesno", "A"}}, {{"salesno", "A"}}})), "員工代號 A 重複"},
        {written("longB4.DBF", rowsOf({code}, {{{"salesno", "A          1"}}})), "過長"},
        {written("wideB2.DBF", rowsOf({code, Field::number("payprice", 12)},
                                      {{{"salesno", "A"}, {"payprice", 10'000'000'000}}})),
         "員工 A"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_THAT([&] { importEmployees(office.store(), file); },
                    ThrowsMessage<Failure>(HasSubstr(message)));
    expectUnchanged();
}

TEST_F(EmployeeMoves, ATransferTakesThePreviewAsTheClerkLeavesIt)
{
    Clerk clerk;
    EXPECT_EQ(clerk.open("saltran").type("資料來源", " \t").dismiss(), "請輸入資料來源之路徑");
    EXPECT_TRUE(clerk.type("資料來源", "bak").press("確定").dismiss().contains("找不到員工資料"));
    clerk.type("資料來源", folder.path() + "\t");
    // Leaving the path field reads the source and starts the period at the branch's earliest
    // change.
    EXPECT_EQ(clerk.screen().period("changed").from, march);
    // The day after C's change, as 0115 is 2026, so C drops out. D is missing because of its pay
    // type.
    clerk.keys("0115.03.02\t\t").press("確定");
    EXPECT_THAT(clerk.column("員工代號"), ElementsAre("A", "B"));
    clerk.press("離開");
    expectUnchanged();

    // A is on file too but may be replaced, since its row keeps the code it came with. A code that
    // the clerk types in must be new to the office.
    clerk.press("確定").typeCell(1, "員工代號", "Z");
    EXPECT_TRUE(clerk.press("傳 輸").dismiss().contains("Z 已存在檔內"));
    clerk.typeCell(1, "員工代號", "B").press("覆製一行");
    EXPECT_EQ(clerk.press("傳 輸").dismiss(), "員工代號 B 重複,資料未變動");
    EXPECT_TRUE(clerk.typeCell(2, "員工代號", "Z").press("傳 輸").dismiss().contains("Z 已存在檔內"));
    expectUnchanged();
    // The copy of B becomes N, the inserted row stays blank and is not stored, and B itself is
    // deleted, which leaves A and N to transfer.
    clerk.typeCell(2, "員工代號", "N")
        .press("插入一行")
        .typeCell(0, "員工姓名", "改")
        .clickCell(1, "員工代號")
        .press("刪除一行");
    EXPECT_EQ(clerk.press("傳 輸").dismiss(), "資料傳輸成功");
    EXPECT_EQ(clerk.showing(), "saltran");
    // A now follows Z because its row is removed and written anew.
    EXPECT_THAT(employees(), ElementsAre("Z|舊", "A|改", "N|新B"));
    // C has a family row of June within the period, but C is not in the list, so it stays behind.
    // N has none, as the copied B had none.
    EXPECT_THAT(families(), ElementsAre("Z|舊", "Z|舊", "A|新"));
    EXPECT_THAT(office.stored("SAITEM", {"salesno", "sitemno"}), ElementsAre("A|555", "Z|555"));
}

TEST_F(EmployeeMoves, TheListIsPreviewedUnlessTheFlagSendsItToThePrinterPrompt)
{
    // Windows' own dialog opens only for a printer, and is not for a test to drive.
    const bool dialogs = printerDialogsOpen();
    if (onWindows && dialogs)
        GTEST_SKIP() << "the printer is chosen in Windows' own print dialog, which the test cannot drive";
    Clerk clerk;
    // The list screen is opened directly with its rows, without going through the transfer screen.
    clerk.open("saltranf", {.rows = ofJune().at("SALES")}).press("列印");
    if (dialogs)
        clerk.key(Qt::Key_Escape);
    EXPECT_EQ(clerk.showing(), "螢幕預視 員工基本資料傳輸清單");
    // With this flag at 0, printing skips the preview and asks for a printer, or says that there
    // is none.
    office.setFlag({1, 383}, "0");
    clerk.key(Qt::Key_Escape).press("列印");
    if (dialogs) {
        clerk.key(Qt::Key_Escape);
        EXPECT_TRUE(clerk.window().inherits("QPrintDialog"));
        clerk.key(Qt::Key_Escape);
    } else {
        EXPECT_TRUE(clerk.dismiss().contains("沒有可用的印表機"));
    }
    EXPECT_EQ(clerk.showing(), "saltranf");
}

TEST_F(EmployeeMoves, TheAmountOptionSaysWhichOldAmountsStay)
{
    // The amounts are pay, labour insurance and health insurance. Option 3 keeps all three old
    // ones, 0 only the pay, 1 only the two insurances, and 2 none.
    for (const auto& [option, amounts] : {std::pair{"3", "30000|30100|30200"},
                                          {"0", "30000|40100|40200"},
                                          {"1", "40000|30100|30200"},
                                          {"2", "40000|40100|40200"}}) {
        // B was added by the round before and must go, so that each round meets it as a new
        // employee, who gets the branch's amounts whatever the option.
        office.store().from("SALES").equal("salesno", "B").remove();
        office.store().from("SALES").update({{"salaryb", 30000}, {"laboinsu", 30100}, {"healinsu", 30200}});
        office.setFlag({2, 3}, option);
        transfer(ofJune());
        EXPECT_THAT(office.stored("SALES", {"salaryb", "laboinsu", "healinsu"}),
                    ElementsAre(_, amounts, "40000|40100|40200"));
    }
}

TEST_F(EmployeeMoves, PayItemsAreRebuiltFromAStructureThatIsOnFile)
{
    office.setFlag({2, 2}, "1");
    office.setFlag({1, 290, 3}, "101");
    EXPECT_EQ(Clerk().open("saltran").press("確定").dismiss(), "請輸入薪資結構代號,以便更新[薪資項目]");
    // The transfer is called without the screen here, so the rule itself has to refuse an unknown
    // structure.
    EXPECT_THAT([&] { transfer(ofJune(), "P1"); }, ThrowsMessage<Refusal>(StrEq("此資料不在檔內")));
    expectUnchanged();

    office.add("PAYEX", {{{"tradeno", "P1"}, {"noa3", "101"}, {"nob1", "050"}}});
    office.add("SITEM", {{{"sitemno", "050"}, {"payprice", 200}}});
    transfer(ofJune(), "P1");
    // Item 101 takes each employee's pay after the transfer: 30000 for A, whose old amount stays,
    // and 40000 for B. Item 050 takes its price of 200 from SITEM. Z was not transferred and keeps
    // its item.
    EXPECT_THAT(office.stored("SAITEM", {"salesno", "sitemno", "payprice"}),
                ElementsAre("Z|555|0", "A|101|30000", "A|050|200", "B|101|40000", "B|050|200"));
}

TEST_F(EmployeeMoves, AFailedTransferLeavesEveryTableAndClosesThePreview)
{
    // In SQLite, ABORT undoes only the failing statement, so rows removed earlier in the transfer
    // come back only if the whole transaction is rolled back.
    office.store().execute(
        "CREATE TRIGGER failing BEFORE INSERT ON SALES BEGIN SELECT RAISE(ABORT, 'full'); END");
    Clerk clerk;
    clerk.open("saltran").type("資料來源", folder.path() + "\t\t\t").press("確定").press("傳 輸");
    EXPECT_TRUE(clerk.dismiss().startsWith("資料傳輸不成功,請重新傳輸!"));
    EXPECT_EQ(clerk.showing(), "saltran");
    expectUnchanged();
}

TEST_F(EmployeeMoves, ASourceThatLacksAnEmployeeListIsRefused)
{
    // The employees themselves could still be read, but without their family list the source
    // counts as incomplete.
    branch.execute("DROP TABLE SAFAM");
    EXPECT_THAT([&] { ofJune(); },
                ThrowsMessage<Refusal>(HasSubstr("內的資料不完整,未變動任何資料\n缺少:員工眷屬資料")));
    expectUnchanged();
}

TEST_F(EmployeeMoves, TheSourceMayBeOfAnotherVersion)
{
    std::vector<TableDef> tables;
    for (const QString& table : employeeTables)
        tables.push_back({table, {Field::text("salesno", 6), Field::date("datadate")}});
    // Index 0 is SALES, the first of employeeTables. The older version gets just the fields that
    // this selection and the check below need.
    tables[0].fields =
        tables[0].fields.plus({Field::number("salarytype", 1), Field::number("salaryb", 9, 2)});
    const Catalogue older({{"SA", tables}});
    const QTemporaryDir olderBranch;
    const QString file = QDir(olderBranch.path()).filePath("semox.db");
    buildDatabase(file, older);
    // This Store is a temporary that closes at the end of the statement, before the transfer opens
    // the same file.
    Store(file, older)
        .insert("SALES", {{"salesno", "N"}, {"datadate", june}, {"salarytype", 1}, {"salaryb", 25000}});
    // The current catalogue is passed although the file follows the older one, so the rows fit the
    // office's tables despite the fields that the source lacks.
    transfer(TransferSource(olderBranch.path()).select({{june, june}, {"", "ZZ"}, 1}, catalogue()));
    EXPECT_EQ(office.store().lookup("SALES", "salesno", "N", "salaryb"), 25000);
}

} // namespace
} // namespace semox::maintenance
