#include "platform/desktop/printer.h"

#include "platform/script/script.h"
#include "platform/values/failure.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace semox {
namespace {

std::optional<PrinterSettings> chosen;
bool fileUsed = false;

PrinterSettings settingsOf(const QPrinter& printer)
{
    return {
        .name = printer.printerName(),
        .file = printer.outputFileName(),
        .page = printer.pageLayout(),
        .source = printer.paperSource(),
        .duplex = printer.duplex(),
        .colour = printer.colorMode(),
        .copies = printer.copyCount(),
        .resolution = printer.resolution(),
    };
}

void applyChoice(QPrinter& printer)
{
    if (!chosen)
        return;
    if (!chosen->file.isEmpty())
        printer.setOutputFileName(chosen->file);
    else if (!chosen->name.isEmpty())
        printer.setPrinterName(chosen->name);
    if (chosen->page.isValid())
        printer.setPageLayout(chosen->page);
    printer.setPaperSource(chosen->source);
    printer.setDuplex(chosen->duplex);
    printer.setColorMode(chosen->colour);
    printer.setCopyCount(std::max(1, chosen->copies));
}

} // namespace

PrinterSettings currentPrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    return settingsOf(printer);
}

void setCurrentPrinter(const PrinterSettings& settings)
{
    fileUsed = fileUsed && chosen && chosen->file == settings.file;
    chosen = settings;
}

std::optional<PrinterSettings> askPageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    const ClerksTurn clerksTurn;
    return dialog.exec() == QDialog::Accepted ? std::optional(settingsOf(printer)) : std::nullopt;
}

std::optional<PrinterSettings> askPrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle("選擇印表機");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // Nothing is printed yet. A native dialog has no buttons that we could rename.
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly))
        buttons->button(QDialogButtonBox::Ok)->setText("確定");
    const ClerksTurn clerksTurn;
    return dialog.exec() == QDialog::Accepted ? std::optional(settingsOf(printer)) : std::nullopt;
}

QString nextPrintFile()
{
    if (!chosen || chosen->file.isEmpty())
        return {};
    QString path = chosen->file;
    // The user agreed to replace the chosen file, but nothing after it.
    if (std::exchange(fileUsed, true)) {
        const QFileInfo first(chosen->file);
        for (int job = 2; QFile::exists(path); ++job)
            path = first.dir().filePath(first.completeBaseName() + QString("-%1.pdf").arg(job));
    }
    return path;
}

void withCurrentPrinter(const std::function<void(QPrinter&)>& job)
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        throw Failure("這部電腦沒有可用的印表機。請先安裝印表機，或以「報表轉檔」存成 PDF 檔。");
    if (chosen && !chosen->name.isEmpty() && printer.printerName() != chosen->name)
        throw Failure(QString("找不到印表機「%1」，請重新選擇印表機。").arg(chosen->name));
    job(printer);
}

} // namespace semox
