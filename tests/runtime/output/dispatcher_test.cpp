/*
 * Sends one report of five pages to the printer, to the export and to the layout editor, and reads
 * back the files, messages and settings that result. Most tests go through the fixture's send,
 * which returns the clerk who then answers the window or message on top. The printer is a PDF
 * file, and takePages removes it after reading, so one job's pages are not counted for the next.
 */
#include "output_fixture.h"
#include "platform/files/atomic_file.h"
#include "runtime/output/page_range.h"
#include "runtime/output/printer_setup.h"
#include "runtime/output/setup_blocks.h"
#include "support/system.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace semox {
namespace {

using testing::HasSubstr;
using Printing = OutputTest;
using Exporting = OutputTest;
using LayoutEditor = OutputTest;

TEST_F(Printing, SendsTheRangeWithoutAQuestion)
{
    // A last page of 0 means the whole report, whatever the first page is: {4, 0} prints all five.
    // A last page past the end is cut to the report, so {5, 100} prints page 5.
    const std::vector<std::pair<PageRange, QString>> cases{
        {{0, 0}, "12345"}, {{4, 0}, "12345"}, {{3, 5}, "345"}, {{5, 100}, "5"}};
    for (const auto& [range, pages] : cases) {
        EXPECT_EQ(send(OutputMode::Printer, range).showing(), "");
        EXPECT_EQ(takePages(), pages);
    }
    // A range that lies wholly past the end gives a message and no file.
    EXPECT_NE(send(OutputMode::Printer, {20, 30}).dismiss(), "");
    EXPECT_EQ(takePages(), "none");
}

TEST_F(Printing, KeepsEveryJobThatGoesToAFile)
{
    send(OutputMode::Printer, {1, 1});
    send(OutputMode::Printer, {2, 2});
    // The second job finds printed.pdf there and takes the name printed-2.pdf instead of replacing
    // it.
    EXPECT_EQ(takePages("printed.pdf") + takePages("printed-2.pdf"), "12");
}

TEST_F(Printing, SaysWhenThePrinterOrTheLayoutIsMissing)
{
    setCurrentPrinter({.name = "no such printer"});
    EXPECT_TRUE(send(OutputMode::Printer).dismiss().contains("印表機"));

    report.layout = "rpnone";
    // The message names the layout, and after it no preview window is left open.
    EXPECT_TRUE(send(OutputMode::Convert).dismiss().contains("rpnone"));
    EXPECT_EQ(clerk.showing(), "");
}

TEST_F(Printing, AddsTheStandardValuesUnderTheReportsOwn)
{
    // The layout asks for three values. The report supplies only the user, which wins over the
    // standard one; company and date are filled in. Year 115 is counted from 1912 and stands for
    // 2026.
    office.writeFile("rpt/rplist.toml", "summary = \"{company}/{user}/{printDate:year}\"");
    report.values = {{"user", "出納"}};
    writePdf(report, files.filePath("a.pdf"));
    EXPECT_EQ(pdfText(files.filePath("a.pdf")).remove(' ').trimmed(), "大安福委會/出納/115");
}

TEST_F(Printing, ReadsALayoutThatWasSavedInBig5)
{
    // In Big5 the second byte of these three characters is 0x5C, the backslash. Read as TOML
    // before decoding, they would look like escapes inside the quoted text.
    office.writeFile("rpt/rplist.toml", big5::encode(u"size = 9\r\nsummary = \"許功蓋\"\r\n"));
    writePdf(report, files.filePath("a.pdf"));
    EXPECT_EQ(pdfText(files.filePath("a.pdf")).remove(' ').trimmed(), "許功蓋");
}

TEST_F(Printing, ChooserGivesThePagesInOrder)
{
    QString answer;
    // The answer is written only when the chooser has closed, so it may be compared only after the
    // key or press that closes it.
    const auto open = [&]() -> Clerk& {
        return clerk.perform([&] {
            const auto range = getppage();
            answer = range ? QString("%1 %2").arg(range->first).arg(range->last) : "none";
        });
    };
    open().key(Qt::Key_Return);
    EXPECT_EQ(answer, "0 0");
    open().press("頁數").press("確定列印");
    EXPECT_EQ(answer, "1 100");
    // The x is dropped and the two ends are put in order, so 20-x5 gives 5 to 20.
    open().press("頁數").keys("20-x5\n");
    EXPECT_EQ(answer, "5 20");
    // Escape gives no range, which cancels the printing, but closing the page window gives 0 0,
    // the whole report.
    open().key(Qt::Key_Escape);
    EXPECT_EQ(answer, "none");
    open().press("頁數").perform([&] { clerk.window().close(); });
    EXPECT_EQ(answer, "0 0");
}

// The print bar and the preview's print read what was typed alike.
TEST(PageRanges, AreReadOneWayWhereverPagesAreChosen)
{
    // Page 0 is raised to 1, so 0-0 is page 1 and 0-3 is 1 to 3. With the end left out, 3- is page
    // 3 alone; with the start left out, -4 begins at page 1.
    const std::vector<std::pair<QString, QString>> cases{
        {"ALL", "0 0"}, {"", "0 0"},    {"3-5", "3 5"}, {"20-5", "5 20"}, {"4-2", "2 4"}, {"3-", "3 3"},
        {"-4", "1 4"},  {"0-0", "1 1"}, {"7", "7 7"},   {" 2-9 ", "2 9"}, {"0-3", "1 3"},
    };
    for (const auto& [typed, pages] : cases) {
        const PageRange range = chosenPages(typed);
        EXPECT_EQ(QString("%1 %2").arg(range.first).arg(range.last), pages) << typed.toStdString();
    }
}

TEST_F(Printing, ACancelledOrListedSetUpChangesNothing)
{
    if (onWindows)
        GTEST_SKIP() << "the print and page set-up dialogs are Windows' own, which the test cannot drive";
    setCurrentPrinter({.file = files.filePath("printed.pdf"), .copies = 3});
    clerk.perform(choosePrinter).key(Qt::Key_Escape);
    // With this flag on, the set-up is followed by a window that lists its values.
    office.setFlag({1, 85}, "1");
    clerk.perform(setUpPrinter).key(Qt::Key_Return);
    EXPECT_EQ(clerk.showing(), "印表機設定");
    clerk.press("結束");
    // Neither the cancelled choice nor the confirmed set-up that was only listed may reach the
    // current printer.
    EXPECT_EQ(currentPrinter().file, files.filePath("printed.pdf"));
    EXPECT_EQ(currentPrinter().copies, 3);
}

// Windows' own dialogs open for a printer only; the others set up a PDF file as well.
TEST_F(Printing, WithoutAPrinterSaysWhatIsNeededWhereNothingCouldOpen)
{
    // No server answers at this path, so CUPS offers no printers. The variable must be set before
    // the first question about printers below.
    qputenv("CUPS_SERVER", QDir::temp().filePath("no-such-print-server").toUtf8());
    if (workstationHas(Need::Printer))
        GTEST_SKIP() << "the system's own printers are not for a test to take away";
    const QString needed =
        "這部電腦沒有可用的印表機,請洽硬體資訊人員安裝。\n要存成 PDF 檔,請用「報表轉檔」。";
    // Takes away the PDF file that the fixture set as printer; with it, the job would simply be
    // printed.
    setCurrentPrinter({});
    EXPECT_EQ(send(OutputMode::Printer).dismiss(), needed);
    for (const auto& [setUp, dialog] :
         {std::pair{&setUpPrinter, "QPageSetupDialog"}, {&choosePrinter, "QPrintDialog"}}) {
        clerk.perform([setUp] { guarded(setUp); });
        if (onWindows) {
            EXPECT_EQ(clerk.dismiss(), needed);
        } else {
            EXPECT_TRUE(clerk.window().inherits(dialog)) << dialog;
            clerk.key(Qt::Key_Escape);
        }
    }
    EXPECT_EQ(clerk.showing(), "");
}

TEST_F(Printing, ListsASetUpThroughItsByteBlocks)
{
    // The four margins differ, so a mix-up of sides would show: the bottom is the last one, 20 mm,
    // listed as 2000.00 hundredths of a millimetre. In DEVMODE the paper size 9 is A4, and its
    // length of 297 mm is given in tenths.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, {5, 10, 15, 20},
                           QPageLayout::Millimeter);
    const Table entries = setupEntries(setupBlocks({.name = "總務雷射", .page = page, .copies = 2}));
    EXPECT_THAT(listed(entries, {"src", "name", "value"}),
                testing::IsSupersetOf(QStringList{
                    "PAGESETUPDLG|紙張寬(Paper width)|2100.00", "PAGESETUPDLG|下編界(Margin bottom)|2000.00",
                    "DEVNAMES|印表機名稱(Device name)|總務雷射", "DEVMODE|印表機名稱(Device name)|總務雷射",
                    "DEVMODE|頁號(Paper size)|9.00", "DEVMODE|紙張長(Paper length)|2970.00",
                    "DEVMODE|紙張寬(Paper width)|210.00", "DEVMODE|列印份數(Copies)|2.00"}));
}

TEST_F(Printing, WritesThePrintersPaperIntoALayoutWhereTheFlagAllows)
{
    const QString path = session().installation().layoutFile("rplist");
    const QByteArray before = readFile(path);
    // A printer set to 0 copies is written into the layout as 1.
    setCurrentPrinter({.page = {QPageSize(QPageSize::A5), QPageLayout::Portrait, {}}, .copies = 0});
    office.setFlag({1, 92}, "0");
    set92pzno("rplist");
    EXPECT_EQ(readFile(path), before);

    office.setFlag({1, 92}, "1");
    set92pzno("rplist");
    // Only the paper and the copies change; the rest of the layout keeps its bytes.
    EXPECT_EQ(readFile(path), QByteArray(before).replace("A4", "A5").replace("copies = 2", "copies = 1"));
}

TEST_F(Exporting, OffersTheRawRowsAndNamesTheFileWithoutASpreadsheetProgram)
{
    desktop.hasPrograms = false;
    EXPECT_EQ(send(OutputMode::Export).answer(Answer::Yes),
              "匯出格式檔未製作,檔名:ex_plist.js  !以原始資料匯出EXCEL");
    ASSERT_EQ(desktop.launches.size(), 1);
    const QString path = desktop.launches[0].path;
    EXPECT_TRUE(clerk.dismiss().contains(QDir::toNativeSeparators(path)));
    // The raw rows carry the plain number 10000, without the comma that the report shows.
    EXPECT_TRUE(readFile(path).endsWith("\"E10\",\"林美玲\",10000\r\n"));
}

TEST_F(Exporting, MakesAWorkingProgramFromTheTemplate)
{
    // The first No declines the raw rows and leads to a second question, whether to make a
    // program. No to that ends the matter with nothing made, so the next export asks from the
    // start again.
    send(OutputMode::Export).answer(Answer::No);
    clerk.answer(Answer::No);
    send(OutputMode::Export).answer(Answer::No);
    EXPECT_EQ(clerk.answer(Answer::Yes), "自動產生匯出格式檔:ex_plist.js");
    EXPECT_EQ(clerk.dismiss(), "自生匯出格式檔:prg\\ex_plist.* 已完成,修改格式請至調整功能修改");
    EXPECT_TRUE(desktop.launches.empty());

    // The program now exists, so the export runs it without a question, and does so for a report
    // without rows too.
    EXPECT_EQ(send(OutputMode::Export).message(), "");
    report.rows.clear();
    EXPECT_EQ(send(OutputMode::Export).message(), "");
    ASSERT_EQ(desktop.launches.size(), 2);
    EXPECT_THAT(spreadsheetText(desktop.launches[0].path).toStdString(),
                testing::StartsWith("\"code\"|\"name\"|\"amount\"\n\"E01\"|\"林美玲\"|1,000\n"));
}

TEST_F(Exporting, RunsTheSitesProgramAndReportsItsFaults)
{
    // rows[2] is the third row, 王小明 with 3000, and 3000 / 16 is 187.5. The fault comes after the
    // file is written, so the message and the finished file must both be there.
    office.writeFile(
        "prg/ex_plist.js",
        "writeCsv('out.csv', [{name: values.company + rows[2].name, amount: rows[2].amount / 16}]);\n"
        "nosuch();");
    EXPECT_THAT(send(OutputMode::Export).dismiss().toStdString(), HasSubstr("ex_plist.js"));
    EXPECT_TRUE(readFile(office.folder() + "/out.csv").endsWith("\"大安福委會王小明\",187.5\r\n"));

    // It writes in the installation's folders only, and never over the program's own files.
    Settings settings = session().settings();
    settings.tempPath = "temp\\";
    session().useSettings(settings);
    const QByteArray data = readFile(session().installation().dataFile());
    using Case = std::pair<const char*, const char*>;
    // Both writers are tried on each target, as each has to refuse by itself. The first two
    // targets are the program's own files; the others lie outside the installation's folder.
    for (const auto& [target, said] : {Case{"data/semox.db", "資料檔"}, Case{"sysinit.ovl", "資料檔"},
                                       Case{"../out.csv", "安裝資料夾"}, Case{"/out.csv", "安裝資料夾"}}) {
        office.writeFile("prg/ex_plist.js", QString("writeCsv('%1', rows)").arg(target).toUtf8());
        EXPECT_THAT(send(OutputMode::Export).dismiss().toStdString(), HasSubstr(said)) << target;
        office.writeFile("prg/ex_plist.js", QString("writeWorkbook('%1', rows, [])").arg(target).toUtf8());
        EXPECT_THAT(send(OutputMode::Export).dismiss().toStdString(), HasSubstr(said)) << target;
    }
    // A message alone would not prove that the database was left as it was.
    EXPECT_EQ(readFile(session().installation().dataFile()), data);
    EXPECT_FALSE(QFile::exists(office.folder() + "/../out.csv"));

    office.writeFile("prg/ex_plist.js", "nosuch();");
    // The program is found in rpt as well once it is gone from prg; the message about nosuch shows
    // that it ran.
    QFile::rename(session().installation().programFile("ex_plist"), office.folder() + "/rpt/ex_plist.js");
    EXPECT_THAT(send(OutputMode::Export).dismiss().toStdString(), HasSubstr("nosuch"));

    // With no program in either folder the export offers to make one, and then has to name the
    // template that it cannot find.
    QFile::remove(office.folder() + "/rpt/ex_plist.js");
    QFile::remove(session().installation().programFile("stdrptexport"));
    send(OutputMode::Export).answer(Answer::No);
    clerk.answer(Answer::Yes);
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("stdrptexport"));
}

TEST_F(LayoutEditor, StartsANewLayoutThatRunsAndNamesTheLineOfAFault)
{
    // Saving the text that the editor offers for a new name must give a layout that prints at
    // once.
    clerk.perform([] { editLayout("rpnew"); }).press("存檔").press("離開");
    report.layout = "rpnew";
    EXPECT_EQ(send(OutputMode::Printer).message(), "");

    // The unknown key stands in the second line, and the editor says so when it opens, before
    // anything is pressed.
    office.writeFile("rpt/rpnew.toml", "title = \"甲\"\ncolour = 1\n");
    clerk.perform([] { editLayout("rpnew"); });
    EXPECT_TRUE(std::ranges::any_of(clerk.window().findChildren<QLabel*>(),
                                    [](const QLabel* label) { return label->text().contains("第 2 行"); }));
}

TEST_F(LayoutEditor, RefusesToSaveALayoutThatWouldNotLoad)
{
    const QByteArray sound = "title = \"甲\"\n";
    office.writeFile("rpt/rpnew.toml", sound);
    clerk.perform([] { editLayout("rpnew"); });
    auto* text = clerk.window().findChild<QPlainTextEdit*>();
    text->moveCursor(QTextCursor::End);
    text->insertPlainText("paper = \"A4\"\n\x16\n");
    EXPECT_EQ(
        clerk.press("存檔").dismiss(),
        "報表格式 rpnew 第 3 行有誤：語法錯誤,第 1 個字附近有看不見的控制字元,請刪去\n未存檔,請修正後再存");
    // A refused save leaves the layout on disk with its earlier bytes.
    EXPECT_EQ(readFile(office.folder() + "/rpt/rpnew.toml"), sound);
}

} // namespace
} // namespace semox
