/*
 * Builds the preview's toolbar and carries out its printing, opening and converting. Each entry of
 * conversions() gets a button that leads to convert(), which asks for name and pages, turns the
 * typed name into a path, writes through the conversion's own function and reports the result.
 * Pictures are treated apart: their name is only a stem, and a page range typed for them is
 * ignored.
 */
#include "runtime/output/conversion_window.h"

#include "platform/desktop/file_dialogs.h"
#include "platform/files/atomic_file.h"
#include "platform/report/conversions.h"
#include "runtime/output/conversion_dialog.h"
#include "runtime/output/office.h"
#include "runtime/output/page_range.h"
#include "runtime/output/report_run.h"
#include "runtime/session.h"
#include "runtime/site_files.h"
#include "runtime/ui/messages.h"

#include <QAction>
#include <QDir>

namespace semox {
namespace {

// Office programs object to a file whose extension is not that of its contents.
QString withTrueExtension(QString name, const Conversion& conversion)
{
    // With the code "XLS" and the extension "XLSX", "sales" becomes "sales.XLSX", "sales.xls"
    // becomes "sales.xlsx" and "sales.csv" stays as it is. The last step appends what the
    // extension has beyond the code, so the extension has to begin with the code.
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return name + '.' + conversion.extension;
    if (suffix.compare(conversion.code, Qt::CaseInsensitive) != 0)
        return name;
    const QString rest = conversion.extension.mid(suffix.size());
    return name + (suffix.isLower() ? rest.toLower() : rest);
}

bool isPictures(const Conversion& conversion)
{
    return conversion.code == "JPG";
}

QString nameOf(const Conversion& conversion, const QString& typed)
{
    return isPictures(conversion) ? QString(typed).remove(".JPG") : withTrueExtension(typed, conversion);
}

// A bare name lies in the folder. For pictures it is the main name of their files.
QString targetOf(const Conversion& conversion, const QDir& folder, const QString& typed)
{
    // filePath returns an absolute path unchanged, so a file picked elsewhere keeps its place.
    // Backslashes are turned round because the dialog fills in native separators.
    return folder.filePath(nameOf(conversion, typed).replace('\\', '/'));
}

// What is no file, or far larger than any report, is no report document either.
report::Pages readDocument(const QString& path)
{
    // This is 268,435,456 bytes. An UnfitFile leaves the bytes empty, and parseDocument then
    // judges empty input.
    constexpr qint64 largestDocument = 256 << 20;
    QByteArray bytes;
    try {
        bytes = readFile(path, largestDocument);
    } catch (const UnfitFile&) {
    }
    return report::parseDocument(bytes, path);
}

} // namespace

ConversionWindow::ConversionWindow(const report::Pages& pages, bool printable) : PreviewWindow(pages)
{
    setWindowTitle("晟嵐報表預覽器V1.0");
    if (printable) {
        addTool(
            {"cmdPrint", "列印文件", look::Icon::Print}, [this] { print(); }, closeTool())
            ->setShortcut(QKeySequence::Print);
        addSeparator();
    }
    addTool({"open", {}, look::Icon::Folder}, [this] { openDocument(); })->setShortcut(QKeySequence::Open);
    addSeparator();
    // The handlers keep references into this list, so it must outlive the window and stay
    // unchanged meanwhile.
    for (const Conversion& conversion : conversions())
        addTool({.name = conversion.code, .tip = conversion.tip, .text = conversion.button},
                [this, &conversion] { convert(conversion); });
    addSeparator();
    addTool({"vqmailbtn", "E-MAIL電子郵件", look::Icon::Mail}, [] { vqmail({}); });
}

void ConversionWindow::print()
{
    const QString scope = askPageScope();
    // Must be tested before chosenPages, which would read "NOPRT" as page 1: text without a number
    // gives 0, and 0 becomes 1.
    if (scope == "NOPRT")
        return;
    const PageRange range = chosenPages(scope);
    printPages(pages().range(range.first, range.last));
}

void ConversionWindow::openDocument()
{
    const QString filter = QString("Report: (*.%1 *.XML)").arg(report::documentExtension);
    if (const auto path = chooseFileToOpen("Select a report to open", filter, "Open", session().tempFolder()))
        showPages(readDocument(*path));
}

void ConversionWindow::convert(const Conversion& conversion)
{
    const QDir folder(session().tempFolder());
    const bool pictures = isPictures(conversion);
    // The pictures' own names end in a page number, which no file of the program's own does.
    const auto options = frmoptions(conversion, folder.path(), [&](const ConversionOptions& typed) {
        if (!pictures)
            refuseKeptTarget(session().installation(), targetOf(conversion, folder, typed.file));
    });
    if (!options)
        return;

    const QString name = nameOf(conversion, options->file);
    const QString path = targetOf(conversion, folder, options->file);
    // Left at 0 and 0 the range means all pages; "5-9" makes it 5 and 9.
    PageRange range;
    if (!pictures && !options->pageScope.isEmpty()) {
        if (conversion.code != "HTML")
            msgbox('D' + options->pageScope);
        clearStatus();
        range = chosenPages(options->pageScope);
    }

    withProgress("轉檔", pages().range(range.first, range.last),
                 [&](const report::Pages& chosen) { conversion.write(chosen, path); });
    say("已產生檔案：" + QDir::toNativeSeparators(path) + (pictures ? "1.JPG...." : ""));
    // Pictures are made from all the pages in view, so the window's own page count is the one to
    // report.
    if (pictures)
        msgbox(QString("S轉檔完成,共轉%1張,主檔名為:").arg(pageCount(), 5) + name + "1.JPG....");
}

} // namespace semox
