/*
 * Routes one finished report to the printer, a window or an export. xReport2 first adds the
 * standard values and then branches: the paged modes lay out their pages through prepared(), under
 * a waiting message, while an export keeps the rows and needs no pages.
 */
#include "runtime/output/output.h"

#include "platform/files/atomic_file.h"
#include "platform/report/conversions.h"
#include "runtime/output/conversion_window.h"
#include "runtime/output/export.h"
#include "runtime/output/report_run.h"
#include "runtime/ui/messages.h"

#include <QScopeGuard>

namespace semox {
namespace {

// The pages take the rows: a long report's rows take as much memory as its pages, and nothing else needs
// them any more.
report::Pages prepared(Report report)
{
    msgbox("C報表資料整理中,請稍後!....");
    // The guard clears the message even when the layout throws.
    const auto done = qScopeGuard(clearStatus);
    return pagesOf(std::move(report));
}

template <typename Window, typename... Options>
void show(Report report, Options... options)
{
    Window(prepared(std::move(report)), options...).run();
}

} // namespace

void xReport2(const OutputRequest& request, Report report)
{
    Report run = withStandardValues(std::move(report));
    switch (request.mode) {
    case OutputMode::Printer:
        return printPages(prepared(std::move(run)).range(request.pages.first, request.pages.last));
    case OutputMode::Preview:
        return show<PreviewWindow>(std::move(run));
    case OutputMode::Convert:
        return show<ConversionWindow>(std::move(run), request.printable);
    case OutputMode::Export:
        return exportReport(request.exportProgram.trimmed(), run);
    }
}

void writePdf(Report report, const QString& path)
{
    // The whole PDF is made before replaceFile is entered, so a failing layout leaves the file at
    // the path alone.
    replaceFile(path, report::asPdf(pagesOf(withStandardValues(std::move(report)))));
}

} // namespace semox
