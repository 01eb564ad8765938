/*
 * Drives the preview window as a clerk would: turning pages, searching, printing, and converting
 * the report into other formats. The buttons are pressed by name, and the results are read back
 * from the window or from the files in the fixture's folder. In the convert mode the window also
 * has the buttons for printing and for the formats. One test leaves the window out and calls the
 * conversions directly, to break them off in the middle.
 */
#include "output_fixture.h"
#include "runtime/output/conversion.h"
#include "runtime/output/page_view.h"
#include "runtime/output/preview_window.h"
#include "support/long_report.h"

#include <QComboBox>
#include <QImageReader>
#include <QLabel>

namespace semox {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Preview : public OutputTest {
protected:
    // The cast to a reference throws when another window, such as a message, is on top, so a wrong
    // window fails the test.
    PreviewWindow& preview() { return dynamic_cast<PreviewWindow&>(clerk.window()); }
    QString status() { return preview().findChild<QLabel*>("status")->text(); }
    // Hidden files are listed too, so a half-written file under a hidden name would be noticed.
    QStringList written() { return QDir(files.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(Preview, PagesZoomsAndFinds)
{
    send(OutputMode::Preview);
    ASSERT_EQ(preview().pageCount(), 5);
    EXPECT_THAT(preview().pageText(2).toStdString(), HasSubstr("E03 王小明 3,000"));
    EXPECT_FALSE(clerk.canPress("previous") || clerk.sees("cmdPrint"));
    // From page 5 the button goes to 4 and the key to 3.
    clerk.press("last").press("previous").key(Qt::Key_PageUp);
    EXPECT_EQ(preview().pageNumber(), 3);

    clerk.press("zoomIn").press("zoomIn").press("zoomOut");
    EXPECT_EQ(preview().findChild<QComboBox*>("zoom")->currentText(), "125%");

    // The search goes on from page 3 and finds row 9 on page 5; F3 then starts over from the front
    // and finds row 3 on page 2.
    clerk.press("找詢文字資料").keys("王小明\n");
    EXPECT_EQ(preview().pageNumber(), 5);
    clerk.key(Qt::Key_F3);
    EXPECT_EQ(preview().pageNumber(), 2);
    // The x is added to the text still in the search box, so the status names 王小明x.
    clerk.keys("x\n");
    EXPECT_EQ(status(), "找不到「王小明x」");

    typeInto("page", "4\n");
    EXPECT_EQ(preview().pageNumber(), 4);
    EXPECT_EQ(clerk.press("結束").showing(), "");
}

TEST_F(Preview, PrintsACompletedRange)
{
    send(OutputMode::Convert);
    // The ends are put in order and cut to the report: 20-4 prints pages 4 and 5. Page 0 becomes
    // 1, and 3- is page 3 alone.
    for (const auto& [typed, pages] : {std::pair{"20-4", "45"}, {"0-0", "1"}, {"3-", "3"}}) {
        clerk.press("列印文件").press("頁數").keys(typed).press("確定列印");
        EXPECT_EQ(takePages(), pages);
    }
    clerk.press("列印文件").press("取消列印");
    EXPECT_EQ(takePages(), "none");
    clerk.press("列印文件").press("確定列印");
    EXPECT_EQ(takePages(), "12345");
}

TEST_F(Preview, WritesAWorkbookOfNumbersAndAWordFileOfPages)
{
    // The workbook takes the name that the window offers. The typed list.doc becomes list.docx,
    // after the format that is really written.
    send(OutputMode::Convert).press("XLS").press("產生檔案").press("DOC");
    typeInto("file", "list.doc\n");
    ASSERT_EQ(written(), (QStringList{"list.docx", "output.XLSX"}));

    // Runs of separators left by empty cells are drawn together, so a row can be compared whatever
    // columns lie between.
    const QString cells =
        spreadsheetText(files.filePath("output.XLSX")).replace(QRegularExpression(R"(\|+)"), "|");
    EXPECT_THAT(cells.toStdString(), HasSubstr("\"E09\"|\"王小明\"|9,000"));
    // The sum of 1,000 to 10,000 is 55,000. The heading appears once although the report has five
    // pages, as the sheet is one run of rows.
    EXPECT_THAT(cells.toStdString(), HasSubstr("|55,000"));
    EXPECT_EQ(cells.count("姓名"), 1);

    // A form feed parts the pages in the extracted text, so five parts mean that the page breaks
    // were kept.
    const QStringList pages = documentText(files.filePath("list.docx")).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[4].simplified().toStdString(), HasSubstr("E09 王小明 9,000"));
}

// The file carries the Chinese text in the faces that it is set in, so the window promises no less.
TEST_F(Preview, SaysOfAPdfWhatItHolds)
{
    send(OutputMode::Convert);
    EXPECT_THAT(preview().findChild<QWidget*>("PDF")->toolTip().toStdString(), Not(HasSubstr("英文")));
    clerk.press("PDF");
    QStringList said;
    for (const QLabel* label : clerk.window().findChildren<QLabel*>())
        said << label->text();
    EXPECT_THAT(said.join('\n').toStdString(), AllOf(HasSubstr("中文"), Not(HasSubstr("英文"))));
    typeInto("file", "list.pdf\n");

    EXPECT_THAT(pdfText(files.filePath("list.pdf")).toStdString(), HasSubstr("王小明"));
    // The first two lines of the listing are its headings.
    const QStringList fonts = pdfFonts(files.filePath("list.pdf")).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList columns = font.simplified().split(' '); // ... emb sub uni object generation
        // Counted from the end, because a font's type may hold blanks and would shift a count from
        // the front.
        EXPECT_EQ(columns.value(columns.size() - 5), "yes") << font.toStdString();
    }
}

TEST_F(Preview, WaitsForAKeyBeforeConvertingARangeExceptIntoHtml)
{
    // The range 5-0 gives page 5 alone here. After Return nothing is written until one more key is
    // pressed; HTML is written at once.
    send(OutputMode::Convert).press("PDF").press("頁次").keys("5-0\n");
    EXPECT_EQ(written(), QStringList());
    clerk.keys("a");
    EXPECT_EQ(takePages("output.PDF"), "5");

    clerk.press("HTML").press("頁次").keys("1-2\n");
    EXPECT_EQ(written(), QStringList{"output.HTML"});
}

TEST_F(Preview, WritesAPictureOfEveryPage)
{
    // The range does not count for pictures: 2-2 still gives five files, numbered from rep1.JPG to
    // rep5.JPG.
    send(OutputMode::Convert).press("JPG").press("頁次").keys("2-2");
    EXPECT_EQ(typeInto("file", "rep.JPG\n").dismiss(), "轉檔完成,共轉    5張,主檔名為:rep1.JPG....");
    EXPECT_EQ(written().size(), 5);
    EXPECT_EQ(QImageReader::imageFormat(files.filePath("rep5.JPG")), "jpeg");
}

TEST_F(Preview, WritesNothingWhenCancelledAndSaysWhatFailed)
{
    // Neither cancelling nor an empty file name writes a file, and neither brings up a message.
    send(OutputMode::Convert).press("TXT").press("取消").press("TXT");
    EXPECT_EQ(typeInto("file", "\n").message(), "");
    for (const char* format : {"XLS", "DOC", "PDF", "HTML", "JPG", "TXT", "RPD"}) {
        clerk.press(format);
        // The folder none does not exist. The message has to name it and must not speak of
        // success, and no second message may follow.
        const QString message = typeInto("file", "none/a\n").dismiss();
        EXPECT_TRUE(message.contains("none") && !message.contains("轉檔完成")) << format;
        EXPECT_EQ(clerk.message(), "");
    }
    EXPECT_EQ(written(), QStringList());
}

TEST_F(Preview, WritesNoReportOverTheProgramsOwnFiles)
{
    const QString refused = "此檔案是系統本身使用的檔案,不可覆寫,請另選檔名";
    // The contents are read before the first attempt and compared after the last.
    const QList<QByteArray> kept = office.keptContents();
    send(OutputMode::Convert);
    for (const char* format : {"XLS", "DOC", "PDF", "HTML", "TXT", "RPD"})
        for (const QString& target : office.keptPaths()) {
            clerk.press(format);
            EXPECT_EQ(typeInto("file", target + "\n").dismiss(), refused) << format << target.toStdString();
            // After a refusal the window stays open with the typed name still in it, so it must be
            // cancelled before the next round.
            EXPECT_EQ(clerk.window().findChild<QLineEdit*>("file")->text(), target);
            clerk.press("取消");
        }
    // Printing to a file comes by another way than the conversions and has to refuse the same
    // targets.
    for (const QString& target : office.keptPaths()) {
        setCurrentPrinter({.file = target});
        EXPECT_EQ(clerk.press("列印文件").press("確定列印").dismiss(), refused) << target.toStdString();
    }
    EXPECT_EQ(office.keptContents(), kept);

    setCurrentPrinter({.file = files.filePath("printed.pdf")});
    clerk.press("PDF");
    // The data folder itself is not barred, only the files in use there. The path is typed with
    // backslashes and must work on any system.
    typeInto("file", QString(office.folder() + "/data/list.pdf\n").replace('/', '\\'));
    EXPECT_EQ(pdfText(office.folder() + "/data/list.pdf").count("王小明"), 2);
}

TEST_F(Preview, AConversionThatIsStoppedLeavesTheEarlierFileAndNoOther)
{
    send(OutputMode::Convert);
    replaceFile(files.filePath("a1.JPG"), "earlier");
    // Reading the page with index 2 throws, so a conversion is broken off after it has had some
    // pages.
    const report::Pages stopped = preview().pages().watched([](int index) {
        if (index == 2)
            throw Failure("中斷");
    });
    for (const Conversion& conversion : conversions())
        EXPECT_THROW(conversion.write(stopped, files.filePath("a")), Failure);
    // The pictures of the first pages must not stay behind, and a1.JPG must keep its old contents,
    // though the first picture would have had that name.
    ASSERT_EQ(written(), QStringList{"a1.JPG"});
    EXPECT_EQ(readFile(files.filePath("a1.JPG")), "earlier");
}

TEST_F(Preview, OpensASavedDocumentAndPrintsWhatItShows)
{
    send(OutputMode::Convert).press("報表文件").press("產生檔案").press("結束");
    // The report is emptied so that the five pages printed below can only come from the saved
    // document.
    report.rows.clear();
    // A layout is not a saved document; it is refused, and the window keeps the one page of the
    // empty report.
    send(OutputMode::Convert).press("open").chooseFile(session().installation().layoutFile("rplist"));
    EXPECT_NE(clerk.dismiss(), "");
    EXPECT_EQ(preview().pageCount(), 1);

    clerk.press("open").chooseFile(files.filePath("output.RPD")).press("列印文件").press("確定列印");
    EXPECT_EQ(takePages(), "12345");
}

TEST_F(Preview, StartsAnEmptyMailOrSaysThatItCannot)
{
    // Maximised on this display, which is narrower than the least desktop that the toolbar is made for.
    send(OutputMode::Convert).perform([this] {
        // A maximised window has to be made normal before a new size can hold.
        preview().setWindowState(Qt::WindowNoState);
        preview().resize(1024, 725);
    });
    EXPECT_EQ(clerk.press("E-MAIL電子郵件").message(), "");
    ASSERT_EQ(desktop.launches.size(), 1);
    EXPECT_EQ(desktop.launches[0].kind, Launch::Kind::Mail);

    desktop.hasPrograms = false;
    EXPECT_EQ(clerk.press("E-MAIL電子郵件").dismiss(), "電子郵件服務程式未安裝完整,請洽硬體資訊人員");
}

// A clerk waits for nothing but the first page: the rest is counted, not drawn. How long that takes is
// measured by tools/bench.
TEST_F(Preview, ShowsTheFirstOfTenThousandRows)
{
    Report many = groupedRollOfTenThousand(office, "rplong");
    clerk.perform([&] { guarded([&] { xReport2({OutputMode::Preview}, many); }); });
    ASSERT_EQ(clerk.message().toStdString(), "");
    // Grabbing the view makes it paint, so the first page is really drawn before the count is
    // read.
    preview().findChild<PageView*>()->viewport()->grab();
    EXPECT_GT(preview().pageCount(), 200);
    EXPECT_EQ(preview().pageNumber(), 1);
    EXPECT_THAT(preview().pageText(1).toStdString(), HasSubstr("部門 D0"));
}

} // namespace
} // namespace semox
