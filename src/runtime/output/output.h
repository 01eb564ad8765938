// Sends a report to the printer, a preview, the conversion window or an export.
#pragma once

#include "platform/report/report.h"

namespace semox {

enum class OutputMode { Printer = 1, Preview = 2, Convert = 3, Export = 6 };

// Either page 0 means all pages.
struct PageRange {
    int first = 0;
    int last = 0;
};

struct OutputRequest {
    OutputMode mode = OutputMode::Preview;
    PageRange pages;
    QString exportProgram; // "ex_" and the print screen's name
    // Whether the conversion window offers its print button: whoever may not print may not print there.
    bool printable = true;
};

// The report dispatcher. It returns when the output is finished or its window closed, and throws Failure.
// Besides the report's own values a layout sees the company's title block, the print date and the decimals.
void xReport2(const OutputRequest& request, Report report);

// The same run into a PDF file, without any window. Throws Failure.
void writePdf(Report report, const QString& path);

// The page-range chooser: the pages chosen, read as chosenPages reads them. Nothing when printing is
// cancelled.
std::optional<PageRange> getppage();

// The print bar's set-up button: the page set-up, or setprinter where the flags ask for it.
void setUpPrinter();
// Its right click: the printer of the following runs.
void choosePrinter();
// The choice before printing: the page set-up or the printer picker, as the flags say.
void getPrn();

// Opens a layout of the rpt folder in the built-in editor, with its page beside it, and waits. A name
// that has no file starts a new layout.
void editLayout(const QString& name);

} // namespace semox
