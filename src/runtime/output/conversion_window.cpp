#include "runtime/output/conversion_window.h"

#include "platform/desktop/file_dialogs.h"
#include "platform/files/atomic_file.h"
#include "platform/report/conversions.h"
#include "runtime/output/conversion_dialog.h"
#include "runtime/output/office.h"
#include "runtime/output/page_range.h"
#include "runtime/output/report_run.h"
#include "runtime/session.h"
#include "runtime/ui/messages.h"

#include <QAction>
#include <QDir>

namespace semox {
namespace {

// Office programs object to a file whose extension is not that of its contents.
QString withTrueExtension(QString name, const Conversion& conversion)
{
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return name + '.' + conversion.extension;
    if (suffix.compare(conversion.code, Qt::CaseInsensitive) != 0)
        return name;
    const QString rest = conversion.extension.mid(suffix.size());
    return name + (suffix.isLower() ? rest.toLower() : rest);
}

// What is no file, or far larger than any report, is no report document either.
report::Pages readDocument(const QString& path)
{
    constexpr qint64 largestDocument = 256 << 20;
    QByteArray bytes;
    try {
        bytes = readFile(path, largestDocument);
    } catch (const UnfitFile&) {
    }
    return report::parseDocument(bytes, path);
}

} // namespace

ConversionWindow::ConversionWindow(Report report, const report::Pages& pages, bool printable)
    : PreviewWindow(std::move(report), pages)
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
    for (const Conversion& conversion : conversions())
        addTool({.name = conversion.code, .tip = conversion.tip, .text = conversion.button},
                [this, &conversion] { convert(conversion); });
    addSeparator();
    addTool({"vqmailbtn", "E-MAIL電子郵件", look::Icon::Mail}, [] { vqmail({}); });
}

void ConversionWindow::print()
{
    const QString scope = askPageScope();
    if (scope == "NOPRT")
        return;
    const PageRange range = scope == "ALL" || scope.isEmpty() ? PageRange{} : completed(typedRange(scope));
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
    const auto options = frmoptions(conversion, folder.path());
    if (!options)
        return;

    const bool pictures = conversion.code == "JPG";
    const QString name =
        pictures ? QString(options->file).remove(".JPG") : withTrueExtension(options->file, conversion);
    const QString path = folder.filePath(QString(name).replace('\\', '/'));
    PageRange range;
    if (!pictures && !options->pageScope.isEmpty()) {
        if (conversion.code != "HTML")
            msgbox('D' + options->pageScope);
        clearStatus();
        range = completed(typedRange(options->pageScope));
    }

    withProgress("轉檔", pages().range(range.first, range.last),
                 [&](const report::Pages& chosen) { conversion.write(chosen, path); });
    say("已產生檔案：" + QDir::toNativeSeparators(path) + (pictures ? "1.JPG...." : ""));
    if (pictures)
        msgbox(QString("S轉檔完成,共轉%1張,主檔名為:").arg(pageCount(), 5) + name + "1.JPG....");
}

} // namespace semox
