// The workstation's current printer, and the dialogs that choose it and set it up.
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <functional>
#include <optional>

namespace semox {

struct PrinterSettings {
    QString name; // empty for the system's default printer
    QString file; // when given, pages go to this PDF file instead
    QPageLayout page;
    QPrinter::PaperSource source = QPrinter::Auto;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colour = QPrinter::Color;
    int copies = 1;
    int resolution = 0; // dots per inch, as the printer reported it
};

// Until one is chosen, the system's default printer as it is set up. The choice lasts for this run.
PrinterSettings currentPrinter();
void setCurrentPrinter(const PrinterSettings& settings);

// Both dialogs start from the current printer and change nothing themselves. Nothing when cancelled.
// Windows' own dialogs open for a printer of the system only, and otherwise would do nothing at all: there
// both throw a Failure that says a printer is needed, and the page set-up one that names a printer whose
// driver does not answer. Elsewhere they also set up a PDF file.
bool printerDialogsOpen();
std::optional<PrinterSettings> askPageSetup();
std::optional<PrinterSettings> askPrinter();

// Where the current printer's next job goes when that is a file, otherwise empty. Each job gets a file of
// its own (list.pdf, list-2.pdf, ...), since one press of a button can print many.
QString nextPrintFile();

// Runs one job on the current printer without asking anything. Throws Failure when there is none.
void withCurrentPrinter(const std::function<void(QPrinter&)>& job);

} // namespace semox
