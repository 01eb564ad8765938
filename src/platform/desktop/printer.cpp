/*
 * Remembers the chosen printer as plain settings and applies them to a fresh QPrinter for every
 * use. The dialogs start from that choice and return new settings without storing them, so a
 * caller has to pass the result to setCurrentPrinter for it to count. When printing, nextPrintFile
 * names the file if the choice is one, and withCurrentPrinter runs a job on a real printer.
 */
#include "platform/desktop/printer.h"

#include "platform/desktop/desktop.h"
#include "platform/script/script.h"
#include "platform/values/failure.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace semox {
namespace {

// Empty until setCurrentPrinter is called; until then the system's default printer applies.
std::optional<PrinterSettings> chosen;
// True once nextPrintFile has handed out the chosen file's own name.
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
    // A file takes precedence over a printer's name. The target is set before the page and paper
    // options, so that these are applied to the printer or file that will be used. Qt switches to
    // PDF output for a name ending in .pdf.
    if (!chosen->file.isEmpty())
        printer.setOutputFileName(chosen->file);
    else if (!chosen->name.isEmpty())
        printer.setPrinterName(chosen->name);
    // A default-made layout is not valid, and then the printer keeps its own.
    if (chosen->page.isValid())
        printer.setPageLayout(chosen->page);
    printer.setPaperSource(chosen->source);
    printer.setDuplex(chosen->duplex);
    printer.setColorMode(chosen->colour);
    printer.setCopyCount(std::max(1, chosen->copies));
}

#ifdef Q_OS_WIN
bool driverDraws(const QString& printer)
{
    // Asks the driver for a drawing context, which is null when it cannot give one.
    const HDC context = CreateDCW(nullptr, reinterpret_cast<LPCWSTR>(printer.utf16()), nullptr, nullptr);
    if (context)
        DeleteDC(context);
    return context;
}
#endif

bool dialogsOpenFor(const QPrinter& printer)
{
#ifdef Q_OS_WIN
    // Qt falls back to PDF output when the system has no printer, so this is false then, as it is
    // for a chosen PDF file.
    return printer.outputFormat() == QPrinter::NativeFormat;
#else
    Q_UNUSED(printer);
    return true;
#endif
}

void needsPrinterForDialog(const QPrinter& printer)
{
    if (!dialogsOpenFor(printer))
        lacking(Need::Printer);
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
    // Must run before the new choice is stored, since it compares with the old one. Changing only
    // the copies for list.pdf keeps the mark, so the next job does not overwrite the pages already
    // there; another file starts afresh.
    fileUsed = fileUsed && chosen && chosen->file == settings.file;
    chosen = settings;
}

bool printerDialogsOpen()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    return dialogsOpenFor(printer);
}

std::optional<PrinterSettings> askPageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    needsPrinterForDialog(printer);
#ifdef Q_OS_WIN
    // Windows' own dialog ends the program for a printer that the system lists and its driver cannot
    // draw for (a broken driver, a shared printer whose server is gone).
    if (!driverDraws(printer.printerName()))
        throw Failure(QString("印表機「%1」目前無法設定,請洽硬體資訊人員檢查,或按右鍵選擇其他印表機。")
                          .arg(printer.printerName()));
#endif
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    const ClerksTurn clerksTurn;
    return dialog.exec() == QDialog::Accepted ? std::optional(settingsOf(printer)) : std::nullopt;
}

std::optional<PrinterSettings> askPrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer);
    needsPrinterForDialog(printer);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle("選擇印表機");
    // This replaces the whole set of options, so page ranges and the like are not offered.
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
    // A chosen PDF file ends here too: this function is for paper, and file jobs go by
    // nextPrintFile.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        lacking(Need::Printer);
    // Qt ignores a printer name it does not know and keeps the printer it had. Without this
    // comparison the job would come out on another printer.
    if (chosen && !chosen->name.isEmpty() && printer.printerName() != chosen->name)
        throw Failure(QString("找不到印表機「%1」，請重新選擇印表機。").arg(chosen->name));
    job(printer);
}

} // namespace semox
