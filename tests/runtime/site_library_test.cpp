#include "platform/desktop/desktop.h"
#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "platform/store/presence.h"
#include "runtime/site_files.h"
#include "runtime/ui/site_program.h"
#include "support/clerk.h"
#include "support/database_server.h"
#include "support/readers.h"
#include "support/system.h"
#include "support/timing.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace semox {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Members are built in declaration order and destroyed in reverse, so the office exists before
// newSiteScript is called and is still there when the script goes away.
struct SiteLibrary : testing::Test {
    Value run(const QString& source) { return Script::toValue(script->run(source)); }
    // The cases run in order in the one script, so a case may depend on variables, connections or
    // tables that an earlier one left. A mismatch does not stop the rest.
    void expect(std::initializer_list<std::pair<const char*, Value>> cases)
    {
        for (const auto& [call, result] : cases)
            EXPECT_EQ(run(call), result) << call;
    }
    // Gives the text of the Failure that ended the program. The fixed text for success makes a
    // check for a cause fail when nothing went wrong, and lets a table of cases expect success in
    // the same way. Exceptions of other types pass through.
    std::string failureOf(const QString& source)
    {
        try {
            run(source);
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "no failure";
    }
    // For a program that shows windows.
    Clerk& start(const QString& source)
    {
        // The outer lambda holds its own copy of source, and the inner one refers to that copy.
        // result is assigned only when run returns, so a program that throws leaves the value of
        // the one before it.
        return clerk.perform([=, this] { guarded([&] { result = run(source); }); });
    }
    QString path(const QString& name) const { return office.folder() + '/' + name; }
    void useTemporaryFolder(const QString& folder) const
    {
        // Works on a copy of the settings and changes one entry, so the others keep their values.
        // The change belongs to the session, which is why the method can be const.
        Settings settings = session().settings();
        settings.tempPath = folder;
        session().useSettings(settings);
    }

    Office office;
    std::unique_ptr<Script> script = newSiteScript();
    Value result;
    DesktopStandIn desktop;
    Clerk clerk;
};

TEST_F(SiteLibrary, ConvertsCodePagesAndByteOrders)
{
    // The flag decides whether the character is simplified as well as recoded: 國 stays traditional
    // as 87f8 without it and becomes 国, b9fa, with it. The letter a remains 61 both times.
    EXPECT_EQ(run("big2gb('國a', false)").bytes().toHex(), "87f861");
    EXPECT_EQ(run("big2gb('國a', true)").bytes().toHex(), "b9fa61");
    // ToMSBLSB puts the high byte first and cuts a broken width, so 4.7 gives four bytes and 1000
    // becomes 000003e8. Without a width there is one byte, and 258, which is 0x0102, keeps only
    // 02. Dec2Word puts the low byte first, hence 0201.
    EXPECT_EQ(run("ToMSBLSB(1000, 4.7)").bytes().toHex(), "000003e8");
    EXPECT_EQ(run("ToMSBLSB(258)").bytes().toHex(), "02");
    EXPECT_EQ(run("Dec2Word(258)").bytes().toHex(), "0201");
    // A one-character text counts as a low byte alone, so 65000 + 65 gives 65065. 4000000000 lies
    // above the signed 32-bit range and must be read as unsigned. In the printer names the first
    // three words, 8, 9 and 10, are byte offsets to A, an empty text and B, and the fourth is the
    // number shown as 1.00.
    expect({
        {"gb2big(big2gb('國際會議', true))", "國際會議"},
        {"UnMSBLSB(ToMSBLSB(1000, 12))", 1000},
        {"Word2Dec(Dec2Word(65000)) + Word2Dec('A')", 65065},
        {"buf2dword(num2dword(4000000000))", 4000000000},
        {"var setup = new DataView(GetSetupBuffer()); setup.setUint32(20, 21000, true);"
         "SavePageSetupDlg(setup.buffer).map(entry => entry.value).slice(0, 3).join()",
         "2100.00,0.00,0.00"},
        {"var names = new Uint8Array(12); names.set([8, 0, 9, 0, 10, 0, 1, 0, 65, 0, 66, 0]);"
         "SaveDevnames(names.buffer).map(entry => entry.src + entry.value).join()",
         "DEVNAMESA,DEVNAMES,DEVNAMESB,DEVNAMES1.00"},
        {"var t = '国际会议 ab'.repeat(5000); gb2big(t) === '國際會議 ab'.repeat(5000)", true},
        {"var t = '國際會議 ab'.repeat(5000); gb2big(big2gb(t, true)) === t", true},
    });
    // A text of tens of millions of characters took minutes to convert, and is now stopped in time.
    using namespace std::chrono_literals;
    // Set only now, so that the conversions above run without this short limit. The four
    // characters repeated 1.5e7 times make 60 million.
    script->setTimeLimit(200ms);
    for (const char* call : {"gb2big('国际会议'.repeat(1.5e7))", "big2gb('國際會議'.repeat(1.5e7), true)"}) {
        const ProcessorTimer timer;
        EXPECT_THAT(failureOf(call), HasSubstr("過久")) << call;
        EXPECT_LT(timer.elapsed(), 8000) << call;
    }
}

TEST_F(SiteLibrary, ConvertsAWholeTableOrNothing)
{
    office.add("BANK", {{{"bankno", "1"}, {"bankname", "華南銀行"}}});
    run("setdb_code('bank', 'gb')");
    EXPECT_EQ(office.stored("BANK", {"bankname"}), QStringList{"华南银行"});
    // Brings the row back to traditional text, so that the failing conversion below starts from a
    // table whose first row could be converted.
    run("setdb_code('bank', 'BIG')");
    office.add("BANK", {{{"bankno", "2"}, {"bankname", "한"}}});
    // The failure names the character that has no counterpart. The first row must still read 華南銀行
    // afterwards, although it could be converted by itself.
    EXPECT_THAT(failureOf("setdb_code('bank', 'GB')"), HasSubstr("한"));
    EXPECT_EQ(office.stored("BANK", {"bankname"}), (QStringList{"華南銀行", "한"}));
}

TEST_F(SiteLibrary, RepairsHeadersAndLeavesWhatItDoesNotKnow)
{
    // Builds a file from the hex of its header and fills it with zero bytes up to size. fromHex
    // skips the blanks, which only set the header's fields apart.
    const auto table = [](const char* header, int size) {
        return QByteArray::fromHex(header).leftJustified(size, 0);
    };
    // The header holds a type byte, three more bytes, the record count, the header length and the
    // record length, low byte first. In the first case the length is 296 and a record takes 2, so
    // 140001 / 2 gives 70000 whole records, 0x11170, stored as 70110100, and the type byte is
    // returned. The second already holds 121 / 10 = 12 and gives 0. The rest are too short, of an
    // unknown type, shorter than their own header, or have records of length zero.
    const std::tuple<QByteArray, int, QByteArray> cases[] = {
        {table("30 000000 0a000000 2801 0200", 296 + 140001), 0x30, "70110100"},
        {table("f5 000000 0c000000 2801 0a00", 296 + 121), 0, "0c000000"},
        {table("30 000000 0a000000 2801 0a00", 64), -11, "0a000000"},
        {table("53 000000 0a000000 2801 0a00", 400), -12, "0a000000"},
        {table("30 000000 0a000000 2801 0a00", 295), -13, "0a000000"},
        {table("30 000000 0a000000 2801 0000", 400), -13, "0a000000"},
    };
    for (const auto& [bytes, code, count] : cases) {
        office.writeFile("t.dbf", bytes);
        EXPECT_EQ(run("UFIXDBF('t.dbf')"), code);
        // Only the four count bytes may differ from what was written. For the negative codes the
        // expected count is the old one, so the file must be unchanged.
        EXPECT_EQ(readFile(path("t.dbf")), QByteArray(bytes).replace(4, 4, QByteArray::fromHex(count)))
            << code;
    }
    // Here numbers have the high byte first. The block size is 0x21 = 33, and 9905 bytes hold 300
    // whole blocks, so the first field becomes 0x12c. The two bytes after it are cleared.
    office.writeFile("t.fpt", table("00000001 ffff 0021", 33 * 300 + 5));
    expect({{"UFIXFPT('t.fpt')", 0}, {"UFIXDBF('none.dbf')", -ENOENT}});
    EXPECT_EQ(readFile(path("t.fpt")), table("0000012c 0000 0021", 33 * 300 + 5));
    // Asking to mend a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path("none.dbf")));
}

TEST_F(SiteLibrary, ComparesTheFlagStrings)
{
    office.setFlag({1, 31}, "0");
    office.setFlag({1, 107}, "!");
    // INIT records the flags and COMP compares them with the present ones. Both run in one program
    // here, so nothing can have changed in between.
    EXPECT_EQ(start("chksysMark('INIT'); chksysMark('COMP')").dismiss(), "參數無異動");
    office.setFlag({1, 31}, "2");
    office.setFlag({0, 400}, "x");
    start("chksysMark('COMP')").dismiss();
    // The record made by INIT outlives its program. Each difference reads as number:old/new, and
    // flag 400, not set before INIT, counts as 0. Flag 107 kept its value and is not listed.
    EXPECT_EQ(result, "<參 >  31:0/2,<參0> 400:0/x,");
}

TEST_F(SiteLibrary, ReadsAndWritesOnAServer)
{
    if (DatabaseServer::lack())
        GTEST_SKIP() << DatabaseServer::lack();
    const DatabaseServer source;
    // Before any connection is made these calls answer -1 and do not throw.
    expect({{"getsqlmark('a')", -1}, {"savesqlmark('a', 'sysmark')", -1}, {"sqlsettrans()", -1}});
    script->set("database", Value(source.database()));
    // One conversation in fixed order: connect, create the table, begin a transaction, insert,
    // commit, then read. Values with quotes must be taken as plain values, so A'1 is found and the
    // text with an or in it matches no row and gives 0. Row B exists but has no name, which comes
    // back as a text of length 1.
    expect({
        {"getcnt('host', '/nowhere/db')", -1},
        {"getcnt('host', database)", 1},
        {"sqlrun('create table item (code varchar(9), kind int, name varchar(9), price double, day date)')",
         true},
        {"sqlsettrans()", 1},
        {"sqlrun('insert into item values (?, 2, ?, ?, ?)', '', [\"A'1\", '月餅', 12.5, _xtoday])", true},
        {"sqlrun(\"insert into item (code) values ('B')\")", true},
        {"sqlsetcomi()", 1},
        {"getsqlname(\"A'1 \", 'item', 'code', 'name')", "月餅"},
        {"get2sqlname(\"A'1\", 2, 'item', 'code', 'kind', 'price')", 12.5_d},
        {"get3sqlname(\"A'1\", 2, '月餅', 'item', 'code', 'kind', 'name', 'day')", Office::today()},
        {"getsqlname(\"x' or '1'='1\", 'item', 'code', 'price')", 0},
        {"getsqlname('B', 'item', 'code', 'name').length", 1},
        {"sqlrun('select * from item', 'found'); found.length + found[0].name", "2月餅"},
    });
    // A table name is part of the statement itself and cannot be passed as a value, so anything
    // but a plain name is refused.
    EXPECT_THAT(failureOf("getsqlname('B', 'item; drop table item', 'code', 'name')"), HasSubstr("名稱"));
    EXPECT_EQ(start("sqlrun('nonsense')").dismiss(), "通道無法建立,請重新進入");
    EXPECT_EQ(result, false);

    server::run("create table SYSINIT (prgname varchar(20), sysmark varchar(500), sysmark5 varchar(500))");
    office.setFlag({5, 20}, "Q");
    // Order matters, because the two saves that return 1 change later answers. The column sysmark2
    // is missing throughout, yet saving to it gives -3 before those saves and -2 after them. A
    // column argument that is not a plain name gives -4.
    expect({
        {"getsqlmark('a')", -2},
        {"savesqlmark('a', 'sysmark = 1 --')", -4},
        {"savesqlmark('a', 'sysmark2')", -3},
        {"savesqlmark('a', 'sysmark')", 1},
        {"savesqlmark('a', 'sysmark5')", 1},
        {"savesqlmark('a', 'sysmark2')", -2},
    });
    // The local flag moves on to R after Q was saved. The result therefore shows that getNmark
    // reads the flags fetched by getsqlmark, not the local ones. It joins 1, Q and 365.
    office.setFlag({5, 20}, "R");
    expect({{"getsqlmark('a') + getNmark(5, 20, 1) + getmark(396, 3)", "1Q365"}});
}

TEST_F(SiteLibrary, AFailedRemoteReadEndsByItsCountOrByTab)
{
    if (DatabaseServer::lack())
        GTEST_SKIP() << DatabaseServer::lack();
    const DatabaseServer source;
    source.connectAndRun({});
    const QString read = "getsqlname('B', 'missing', 'code', 'name')";
    // The table does not exist, so the read keeps failing until Tab ends the attempts. The message
    // then names the table.
    EXPECT_TRUE(start(read).key(Qt::Key_Tab).dismiss().contains("missing"));
    office.setFlag({1, 101, 3}, "002");
    start(read);
    // No key is pressed this time, so the count set in the flag has to end the attempts. The empty
    // jobs keep the clerk going until the message appears.
    while (clerk.message().isEmpty())
        clerk.perform([] {});
    EXPECT_TRUE(clerk.dismiss().contains("missing"));
}

TEST_F(SiteLibrary, ATypedValueCannotChangeTheConnection)
{
    // Blanks around a value are dropped, a value with a semicolon is put in braces, and a closing
    // brace inside it is doubled. So p}; becomes {p}};} and cannot end its own field early.
    EXPECT_EQ(server::connectionText({" h ", "d", "u;DSN=x", "p};"}),
              "DRIVER=SQL SERVER;SERVER=h;UID={u;DSN=x};PWD={p}};};DATABASE=d");
}

TEST_F(SiteLibrary, ALockEndsWithItsProgram)
{
    // Opens the table named by cTablename, appends a row, which takes the lock, and fills it. The
    // lock is still held at the end of this text.
    const QString append =
        "cTablename = 'bank'; var bank = openfile(); appenddb(); bank.replace({bankno: '%1'});";
    // The second row is written after unlockdb and has no unlockdb of its own, so it is the
    // successful end of the run that keeps it.
    run(append.arg("kept") + "unlockdb(); appenddb(); bank.replace({bankno: 'also'});");
    // A window may not be shown while the lock is held, since others would wait for the user. The
    // refusal also takes back the row lost.
    EXPECT_THAT(failureOf(append.arg("lost") + "msgbox('S')"), HasSubstr("unlockdb"));
    EXPECT_FALSE(office.store().inTransaction());
    // Read from another workstation, which sees only what was really committed.
    EXPECT_EQ(listed(office.otherWorkstation()->from("BANK").rows(), {"bankno"}),
              (QStringList{"kept", "also"}));

    // A table already open in the same program cannot be opened exclusively. This case shows a
    // message and gives false, while another workstation's presence, tested below, is a failure.
    EXPECT_EQ(start("openfile('bank'); openonly('bank')").dismiss(), "檔案使用中(bank)");
    EXPECT_EQ(result, false);
    EXPECT_EQ(run("openonly('bank').record().bankno"), "kept");
    const PresenceLock other(session().installation().presenceFile());
    EXPECT_THAT(failureOf("openonly('bank')"), HasSubstr("使用中"));
    EXPECT_THAT(failureOf("openfile('usermark')"), HasSubstr("密碼"));
}

// Work that a program leaves for later runs within its run, so that its tables close and its locks end too.
TEST_F(SiteLibrary, WhatAProgramLeavesForLaterEndsWithIt)
{
    using namespace std::chrono_literals;
    script->setTimeLimit(200ms);
    const auto other = office.otherWorkstation();
    // Makes a data file that is still locked show up as a failure, so that the insert below
    // reports it.
    other->whileLocked([] { throw Failure("the data file stayed locked"); });
    // The second job never returns after taking the lock, so the time limit has to end it and
    // release the lock too.
    const std::pair<const char*, const char*> programs[] = {
        {"Promise.resolve().then(() => { openfile('bank'); lockfdb(); })", "no failure"},
        {"Promise.resolve().then(() => { openfile('bank'); lockfdb(); for (;;) {} })", "過久"},
    };
    for (const auto& [program, outcome] : programs) {
        EXPECT_THAT(failureOf(program), HasSubstr(outcome)) << program;
        // Delivers the events still queued, so anything wrongly left for after the run would act
        // before the checks.
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(office.store().inTransaction()) << program;
        EXPECT_NO_THROW(other->insert("BANK", {{"bankno", "x"}})) << program;
    }
}

// What a run wrote is taken back when it fails, in the main text or in a job it left for later.
TEST_F(SiteLibrary, AFailedRunKeepsNothingItWroteAlsoInWorkLeftForLater)
{
    using namespace std::chrono_literals;
    script->setTimeLimit(500ms);
    const QString write =
        "cTablename = 'bank'; var b = openfile(); lockfdb(); appenddb(); b.replace({bankno: 'MAIN'});";
    // The causes differ in where the failure comes: in the main text, in the job that wrote, in a
    // job after the one that wrote, and as a rejected promise that nobody handles. Endless
    // recursion and an endless loop are covered as well.
    const std::pair<QString, const char*> programs[] = {
        {write + "\nthrow new Error('x');", "第 2 行: x"},
        {"Promise.resolve().then(() => {\n" + write + "\nthrow new Error('x'); })", "第 3 行: x"},
        {"Promise.resolve().then(() => {\n" + write + "\n(function deep() { deep(); })(); })", "過深"},
        {"Promise.resolve().then(() => { " + write + " }).then(() => {\n for (;;) {} })", "過久"},
        {"new Promise(done => { " + write + " done(); }).then(() => Promise.reject(new Error('y')))", "y"},
    };
    for (const auto& [program, cause] : programs) {
        EXPECT_THAT(failureOf(program), HasSubstr(cause)) << program.toStdString();
        EXPECT_FALSE(office.store().inTransaction()) << program.toStdString();
        EXPECT_FALSE(office.otherWorkstation()->from("BANK").equal("bankno", "MAIN").exists())
            << program.toStdString();
    }
    // The closing catch handles the rejection, so the run counts as successful and its row must
    // stay.
    run("Promise.resolve().then(() => {" + write + "}).then(() => { throw 1; }).catch(() => 0)");
    EXPECT_TRUE(office.otherWorkstation()->from("BANK").equal("bankno", "MAIN").exists())
        << "a failure that the program takes up itself";
}

TEST_F(SiteLibrary, MakesFreeTablesAndChartData)
{
    // createdbf takes the table's definition from the variables nFldn, cFld1 and cFld2. The two
    // rows are the chart kinds that Gengraph uses next.
    run(R"js(nFldn = 2; cFld1 = "kind C(4)"; cFld2 = "olegraph M";
             var kinds = createdbf("graphxy");
             kinds.select();
             for (const kind of ["bar", "pie"]) { appenddb(); kinds.replace({kind}); })js");
    // The column kind is four wide, so pie comes back with a blank behind it. The chart data is
    // text with tabs between cells and CRLF after each line.
    EXPECT_EQ(run(R"js(var file = tempfile("F");
                       Gengraph([{unit: "總務", a: 1.5, b: "2"}], 2, "部門", "unit", "a, b", file, "chart", 2)
                           .rows().map(row => row.kind + row.olegraph).join())js"),
              "pie \t部門\r\n總務\t1.5\t2\r\n");
    // file is still set from the run above. Erasing also has to deal with the table being open,
    // and the second openfile shows that it is gone.
    EXPECT_THAT(failureOf("openfile(file); erasetemp(file); openfile(file)"), HasSubstr("找不到"));
    // Making a table anew closes it under every alias first, which is what lets the file be replaced.
    const QString chart = R"js(
        const made = () => Gengraph([{unit: "總務", a: 1}], 1, "部門", "unit", "a", file, "chart", 2);
        made(); const chart = made(); createdbf(file); chart.rows())js";
    // The call to createdbf closed the table under the alias chart, so the variable still held by
    // the program refers to a closed table.
    EXPECT_THAT(failureOf(chart), HasSubstr("chart 尚未開啟"));
    EXPECT_EQ(run("Crtvqlog(); openfile('sysvqlog').rows().length"), 0);
    EXPECT_EQ(run("Crtsysop(); var t = openfile('sysop'); appenddb(); Object.keys(t.record()).join()"),
              "datadate,addkey,addfno,addrem");
    EXPECT_THAT(failureOf("createdbf('data/semox')"), HasSubstr("不可"));
}

// A program makes, mends and erases files only in the installation and the temporary folder, erases
// nothing there but temporary tables, and never changes the files that the program itself keeps.
TEST_F(SiteLibrary, KeepsEveryPathInItsFoldersAndTheProgramsOwnFilesWhole)
{
    useTemporaryFolder("temp\\");
    const QTemporaryDir outside;
    // Victims for each extension the functions work with, all with the base name x that the paths
    // below lead to.
    for (const char* victim : {"x.db", "x.txt", "x.dbf", "x.fpt"})
        replaceFile(outside.filePath(victim), QByteArray(100, 'x'));
    const QString name = QFileInfo(outside.path()).fileName();
    const bool linked = linkFolder(outside.path(), path("out"));
    // Gives the audit log one row, so that its file has contents to compare and the row count can
    // be checked at the end.
    run("insertlog('系統', '', 'ADD', '', '')");
    const Installation& installation = session().installation();
    // Takes the contents of the kept files and the listing of the outside folder, so both a
    // changed byte and an added or removed file are noticed.
    const auto kept = [&] {
        return std::tuple(readFile(installation.dataFile()), readFile(installation.settingsFile()),
                          readFile(installation.auditFile()), entriesOf(outside.path()));
    };
    const auto before = kept();
    // Drops .db, because these functions are given table names without an extension.
    const QString dataFile = QString(installation.dataFile()).chopped(3);
    run(R"js(nFldn = 2; cFld1 = "kind C(4)"; cFld2 = "olegraph M"; createdbf("graphxy");)js");

    const QString outOfFolders = "只能在安裝資料夾或暫存資料夾內";
    const QString notTemporary = "erasetemp 只能刪除暫存資料夾內的暫存檔";
    const QString keptFile = "程式不可更動資料檔、系統設定檔或稽核記錄檔";
    // Doubles the backslashes so that they survive the script's string literal. text is taken by
    // value because replace changes it in place.
    const auto quoted = [](QString text) { return "'" + text.replace("\\", "\\\\") + "'"; };
    std::vector<std::pair<QString, QString>> cases;
    // Ways to one outside folder: relative with either separator, absolute with either separator,
    // and by climbing out of the data or the temporary folder.
    for (const QString& away : {"../" + name + "/x", "..\\" + name + "\\x", outside.filePath("x"),
                                QDir::toNativeSeparators(outside.filePath("x")), "data/../../" + name + "/x",
                                "temp\\..\\..\\" + name + "\\x"}) {
        cases.push_back({"erasetemp(" + quoted(away) + ")", notTemporary});
        cases.push_back({"createdbf(" + quoted(away) + ")", outOfFolders});
        cases.push_back({"Gengraph([{a: 1}], 1, '', 'a', 'a', " + quoted(away) + ", 'g', 1)", outOfFolders});
        cases.push_back({"UFIXDBF(" + quoted(away + ".dbf") + ")", outOfFolders});
        cases.push_back({"UFIXFPT(" + quoted(away + ".fpt") + ")", outOfFolders});
    }
    // The link lies inside the installation but leads outside, so comparing the text of the path
    // would not be enough. The case is left out where no link could be made.
    if (linked)
        cases.push_back({"createdbf('out/x')", outOfFolders});
    cases.insert(
        cases.end(),
        {
            {"erasetemp(" + quoted(dataFile) + ")", notTemporary},
            {"erasetemp('data/semox')", notTemporary},
            {"erasetemp(_xtemppath + '../data/semox')", notTemporary},
            {"createdbf('sysvqlog')", keptFile},
            {"createdbf('data/semox')", keptFile},
            {"UFIXFPT('data/semox.db')", keptFile},
            {"UFIXDBF(" + quoted("DATA\\SEMOX.DB") + ")", keptFile},
            {"UFIXFPT('sysinit.ovl')", keptFile},
            {"UFIXFPT(" + quoted(QDir::toNativeSeparators(installation.auditFile())) + ")", keptFile},
            {"excelopen('data/semox.db')", keptFile},
            {"wordopen('sysinit.ovl')", keptFile},
            {"Crtvqlog()", "稽核記錄檔已存在"},
            {"openfile('sysvqlog'); appenddb()", ""},
        });
    // The last case has an empty message, which any text contains. The second matcher makes sure
    // that it failed at all.
    for (const auto& [call, message] : cases)
        EXPECT_THAT(failureOf(call), AllOf(HasSubstr(message.toStdString()), Not(HasSubstr("no failure"))))
            << call.toStdString();
    EXPECT_TRUE(desktop.launches.empty());
    EXPECT_EQ(run("openfile('sysvqlog').rows().length"), 1);

    // A temporary folder set onto the program's own files leaves them no more to erase.
    for (const auto& [folder, names] : {std::pair{".\\", QStringList{"sysinit", "semox", "sysvqlog"}},
                                        std::pair{"data\\", QStringList{"semox"}}}) {
        // Now the names do lie in the temporary folder, so the folder check alone would let them
        // pass and the check for kept files has to refuse them.
        useTemporaryFolder(folder);
        for (const QString& name : names)
            EXPECT_THAT(failureOf("erasetemp('" + name + "')"), HasSubstr(keptFile.toStdString()))
                << folder << name.toStdString();
    }
    EXPECT_EQ(kept(), before);
    EXPECT_NO_THROW(office.store().from("BANK").rows());
}

// The system ends a name at a NUL, so that "a\0b" would make the file a, and "sysinit.ovl\0" open the
// settings.
TEST_F(SiteLibrary, RefusesANameWithAControlCharacterBeforeTouchingAnything)
{
    useTemporaryFolder("temp\\");
    run(R"js(nFldn = 2; cFld1 = "kind C(4)"; cFld2 = "olegraph M"; createdbf("graphxy");)js");
    const Installation& installation = session().installation();
    // The listings show files that a refused call might have added or removed, and the contents
    // show changes to the data file and the settings.
    const auto everything = [&] {
        return std::tuple(entriesOf(office.folder()), entriesOf(session().tempFolder()),
                          readFile(installation.dataFile()), readFile(installation.settingsFile()));
    };
    const auto before = everything();
    // A valid definition put before each call, so that createdbf has no reason to fail but the
    // name.
    const char* define = R"js(nFldn = 1; cFld1 = "a C(4)"; )js";
    const std::pair<QString, const char*> cases[] = {
        {"createdbf('a\\u0000b')", "a\\u0000b"},
        {"createdbf('sysinit.ovl\\u0000')", "sysinit.ovl\\u0000"},
        {"createdbf('data/semox\\u0000')", "semox\\u0000"},
        {"createdbf(_xtemppath + 'x\\u001f')", "x\\u001f"},
        {"openfile('sysvqlog\\u0000x')", "sysvqlog\\u0000x"},
        {"openonly('sysinit.ovl\\u0000')", "sysinit.ovl\\u0000"},
        {"cTablename = 'sysinit.ovl\\u0000'; openfile()", "sysinit.ovl\\u0000"},
        {"Gengraph([{a: 1}], 1, '', 'a', 'a', 'g\\u0000', 'g', 1)", "g\\u0000"},
        {"UFIXDBF('sysinit.ovl\\u0000.dbf')", "sysinit.ovl\\u0000"},
        {"UFIXFPT('data/semox.db\\u0000.fpt')", "semox.db\\u0000"},
        {"erasetemp('x\\u0000')", "x\\u0000"},
        {"erasetemp('sysinit\\u0000')", "sysinit\\u0000"},
        {"excelopen('sysinit.ovl\\u0000')", "sysinit.ovl\\u0000"},
        {"wordopen('a\\nb.docx')", "a\\u000ab.docx"},
        {"setdb_code('bank\\u0000', 'big5')", "bank\\u0000"},
        {"openfile('bank\\n')", "bank\\u000a"},
        {"cTablename = 'bank\\r\\n'; openfile()", "bank\\u000d\\u000a"},
        {"openonly(' bank\\u000b')", "bank\\u000b"},
    };
    for (const auto& [call, shown] : cases)
        EXPECT_THAT(failureOf(define + call), AllOf(HasSubstr("控制字元"), HasSubstr(shown)))
            << call.toStdString();
    EXPECT_TRUE(desktop.launches.empty());
    // Compared before the next call, which does make a table and would change the listing.
    EXPECT_EQ(everything(), before);
    // Blanks around a name are no part of it, as before.
    EXPECT_EQ(run(QString(define) + "createdbf(' padded\\t').rows().length"), 0);
}

// Windows takes each of these spellings for the file itself.
TEST_F(SiteLibrary, KnowsTheProgramsOwnFilesInEveryWindowsSpelling)
{
    if (!onWindows)
        GTEST_SKIP() << "elsewhere these spellings name other files";
    const Installation& installation = session().installation();
    const QString journal = installation.dataFile() + "-journal";
    // Counts the files whose short name differs from the long one. Without this the short
    // spellings could repeat the long ones and prove nothing.
    int shortened = 0;
    for (const QString& kept : {installation.dataFile(), installation.settingsFile(),
                                installation.auditFile(), installation.presenceFile(), journal}) {
        const QString brief = shortPathOf(kept);
        shortened += brief != kept;
        // Windows drops dots and blanks at the end of a name, and a colon leads to a stream of the
        // same file, with ::$DATA being its main contents.
        for (const QString& spelling :
             {kept + ".", kept + " ", kept + ". .", kept + "::$DATA", kept + ":$DATA", kept + ":other",
              kept + ":other:$DATA", brief, brief + "."})
            EXPECT_TRUE(isKeptFile(installation, spelling)) << spelling.toStdString();
        // One more letter makes it a different file, so a comparison by prefix would be wrong.
        EXPECT_FALSE(isKeptFile(installation, kept + "x"));
    }
    EXPECT_GT(shortened, 0) << "the system gave no short names to try";
    const auto quoted = [](const QString& text) { return "'" + QString(text).replace("\\", "\\\\") + "'"; };
    // The journal may not exist, and the text none stands for that, so a call that creates it is
    // noticed too.
    const auto journalNow = [&] { return QFile::exists(journal) ? readFile(journal) : QByteArray("none"); };
    const auto before = journalNow();
    for (const QString& call :
         QStringList{"UFIXDBF(" + quoted(journal + ".") + ")", "UFIXFPT('sysinit.ovl::$DATA')",
                     "UFIXFPT(" + quoted(shortPathOf(installation.settingsFile())) + ")",
                     "excelopen('data/semox.db.')"})
        EXPECT_THAT(failureOf(call), HasSubstr("程式不可更動資料檔")) << call.toStdString();
    EXPECT_EQ(journalNow(), before);
}

// A temporary table goes by the name that tempfile gave, in either separator, or by its bare name.
TEST_F(SiteLibrary, ErasesTheTemporaryTablesThatItMade)
{
    useTemporaryFolder("temp\\");
    const QString make = R"js(var file = tempfile("F"); nFldn = 1; cFld1 = "a C(4)";
                              var made = createdbf(file); made.select(); appenddb(); made.replace({a: "x"});
                              unlockdb(); made.rows().length)js";
    for (const char* name : {"file", "file.replace(/\\//g, '\\\\')", "_xalias", "_xalias.toLowerCase()"}) {
        EXPECT_EQ(run(make), 1);
        // Makes sure there is something to erase, since the empty listing below would otherwise
        // prove nothing.
        EXPECT_FALSE(entriesOf(session().tempFolder()).isEmpty());
        run(QString("erasetemp(%1)").arg(name));
        EXPECT_EQ(entriesOf(session().tempFolder()), QStringList()) << name;
    }
}

// A list is described by script variables that eprint reads. In a column's text the field or
// expression comes last and may itself contain commas, as in the call of concat, and PAY finds the
// field pay regardless of case. The first pay is a text, yet it must count in the sums.
const QString groupedList = R"js(
    var rows = [{unit: "總務", name: "王", pay: "12.345"}, {unit: "總務", name: "李", pay: 1}, {unit: "業務", name: "林", pay: 5}];
    nfieldn = 3;
    cFldtype1 = "C,0,0010,11,10,00,部門,unit";
    cFldtype2 = "X,0,0000,21,10,00,姓名,name.concat('#', '員')";
    cFldtype3 = "S,1,12.5,22,10,00,金額,PAY";
    nlinetype = -1; nmidcol = 2; cfunction = "清冊"; nheadline = 1; cHead1 = "!說明"; ncontentline = 1;
    cSubmark = "1"; cSubtotprg = cEndprg = "*";)js";

TEST_F(SiteLibrary, WritesAGroupedListThatAnotherProgramOpens)
{
    // The list program runs for each row, and listdata acts only when the count reaches 3. That
    // adds one line with 林 and 7 after the last row and leaves the sums alone.
    const QString file = run(groupedList + R"js(
        cListprg = (row, sums) => sums.whole.count == 3 && listdata(3, "#@#11,10,name#11,10,$7#", 0);
        eprint())js")
                             .text();
    EXPECT_EQ(desktop.launches.at(0).path, file);
    // Empty cells at the end of a line are removed first, so only contents are compared. The first
    // group adds up to 12.345 + 1 = 13.345 and shows as 13.3, while the row keeps its value as
    // given.
    EXPECT_THAT(spreadsheetText(file).replace(QRegularExpression(R"(\|*(" ")?\n)"), "\n").toStdString(),
                testing::EndsWith(R"("列印日期:0115.12.26/頁次:1"
|"清冊"
"說明"
"部門"|"姓名"|"金額"
"總務"|"王#員"|"12.345"
|"李#員"|1
|"小計:共   2 筆"|13.3
"業務"|"林#員"|5
|"林"|7
|"小計:共   1 筆"|5
"總計:共   3 筆"||18.3
)"));
    // eprint clears these settings when it is done, so they cannot reach the next list.
    EXPECT_EQ(run("cSubmark + cEndprg"), "");
    QFile::remove(file);
}

TEST_F(SiteLibrary, AListStopsWhereItsProgramSays)
{
    // A program may be given by name, as note is here, or as a function. note collects the names
    // of the rows that were reached.
    run(groupedList + "var seen = ''; function note(row) { seen += row.name; } cPlistprg = 'note';");
    const auto listed = [&](const QString& setting) {
        QFile::remove(run("seen = '';" + setting + "; eprint()").text());
        return run("seen");
    };
    // The mark is set while the first row is handled, so that row is still listed. The condition
    // in the next check is tested before its row, so 林 with pay 5 is left out.
    EXPECT_EQ(listed("cListprg = () => cexitmark = '1'"), "王");
    EXPECT_EQ(listed("cListprg = ''; cEndstatus = 'pay == 5'"), "王李");
    start("cFldtype2 = 'C,0,姓名'; eprint()").key(Qt::Key_Space);
    EXPECT_EQ(result, false);
    EXPECT_THAT(failureOf("nfieldn = undefined; eprint()"), HasSubstr("nfieldn"));
    // Only the two finished lists opened a file. The one stopped by a key and the one that failed
    // opened none.
    EXPECT_EQ(desktop.launches.size(), 2u);
}

TEST_F(SiteLibrary, TheOlderDispatcherAsksForPagesAndConverts)
{
    office.writeFile("rpt/rpown.toml", "title = \"清單\"\ncolumns = [{ heading = \"序\", field = \"n\" }]\n");
    office.setFlag(Flags::pageChoice, "1");
    // The current printer is shared beyond this test, so it is noted before the change and put
    // back however the test ends.
    const auto restore = qScopeGuard([before = currentPrinter()] { setCurrentPrinter(before); });
    setCurrentPrinter({.file = path("out.pdf")});
    run("rows = Array.from({length: 300}, (_, n) => ({n: 'row' + n}))");

    EXPECT_EQ(start("xReport(1, 'rpown')").showing(), "列印頁數選擇視窗");
    // The pages are typed the wrong way round, and the program swaps them and says so.
    EXPECT_EQ(clerk.keys("3\n2\n").dismiss(), "頁數起迄輸入錯誤,電腦自動調整為從    2 至     3");
    const QString printed = pdfText(path("out.pdf"));
    // Each page ends with a form feed, so two mean pages 2 and 3. row0 stands on the first page
    // and must be missing.
    EXPECT_EQ(printed.count('\f'), 2);
    EXPECT_FALSE(printed.contains("row0"));

    // The message holds the name of the converted file between two fixed texts, and removing them
    // leaves the path. The last row shows that the conversion covers all rows.
    const QString file = start("xReport(3, 'rpown', 0)").dismiss().remove("檔案名稱:").remove("  轉檔完成");
    EXPECT_TRUE(readFile(file).contains("row299"));
    QFile::remove(file);
}

TEST_F(SiteLibrary, PutsAShortcutOnTheDesktop)
{
    if (onWindows)
        GTEST_SKIP() << "Windows takes a shell link, which the next test reads";
    const auto restore = qScopeGuard([home = qgetenv("HOME")] { qputenv("HOME", home); });
    // The desktop is looked up under HOME, so the shortcut lands in the test's own folder.
    qputenv("HOME", QFile::encodeName(office.folder()));
    const QString entry = readFile(run(R"js(genlnk("福委會", "/opt/a $b/semox", "", "/srv"))js").text());
    // The dollar sign is escaped once for the quoted argument, and that backslash is doubled again
    // by the rules for strings in a desktop entry.
    EXPECT_THAT(entry.split('\n').filter(QRegularExpression("^Exec=")),
                testing::ElementsAre(R"(Exec="/opt/a \\$b/semox")"));
    EXPECT_THAT(failureOf("genlnk('../x', 'a')"), HasSubstr("捷徑"));
    // A line break in the folder would start another line in the entry, here a second Exec.
    EXPECT_THAT(failureOf(R"js(genlnk("福委會", "/opt/semox", "", "/srv\nExec=x"))js"),
                HasSubstr("控制字元"));
}

// The fields of the link that say how it starts the program.
TEST_F(SiteLibrary, PutsAShellLinkOnTheWindowsDesktop)
{
    if (!onWindows)
        GTEST_SKIP() << "a shell link is Windows' own; elsewhere the desktop entry of the test above";
    const QString folder = QDir::toNativeSeparators(office.folder());
    script->set("target", QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    script->set("folder", folder);
    // Made twice under one name, so the second call has to cope with the file that is already
    // there.
    const QString file =
        run("genlnk('福委會測試', target, '', folder); genlnk('福委會測試', target, '', folder)").text();
    // The link is on the real desktop of the user running the test, so it is removed even when a
    // check ends the test early.
    const auto tidy = qScopeGuard([&] { QFile::remove(file); });
    EXPECT_TRUE(file.endsWith("福委會測試.lnk"));
    const QByteArray link = readFile(file);
    // 0x4c is the size of the fixed header. The test ends here if the file is shorter, because the
    // fields below are read from it.
    ASSERT_GT(link.size(), 0x4c);
    // The header's own size, low byte first, followed by the class identifier of shell links.
    EXPECT_EQ(link.left(20).toHex(), "4c0000000114020000000000c000000000000046");
    EXPECT_EQ(link.mid(0x3c, 4).toHex(), "03000000"); // maximised
    EXPECT_EQ(link.mid(0x40, 2).toHex(), "4603");     // F with Ctrl and Shift
    // Texts in the link are stored as UTF-16, so the search is for the raw bytes, two for each
    // unit.
    const auto inLink = [&](const QString& text) {
        return link.contains(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    };
    EXPECT_TRUE(inLink(folder));
    EXPECT_TRUE(inLink(systemTitle));
    // Nothing with a temporary name may be left beside the link.
    EXPECT_THAT(QDir(QFileInfo(file).path()).entryList({"~*"}, QDir::Files), testing::IsEmpty());
}

} // namespace
} // namespace semox
