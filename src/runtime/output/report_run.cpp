/*
 * Takes a report from its values and layout to finished pages and on to the printer or a PDF file.
 * withStandardValues has to come before pagesOf, which adds no values itself. Output then runs
 * inside withProgress, which counts the pages as they are used.
 */
#include "runtime/output/report_run.h"

#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "platform/files/text_file.h"
#include "platform/report/conversions.h"
#include "platform/report/layout.h"
#include "platform/report/painting.h"
#include "runtime/session.h"
#include "runtime/site_files.h"
#include "runtime/ui/progress.h"

namespace semox {

Values standardValues()
{
    const Company& company = session().settings().company;
    const Flags& flags = session().flags();
    return {
        {"company", company.title.trimmed()},  {"companyAddress", company.address.trimmed()},
        {"companyTel", company.tel.trimmed()}, {"companyFax", company.fax.trimmed()},
        {"printDate", session().today()},      {"user", session().user()},
        {"camodec", flags.amountDecimals()},   {"cqtydec", flags.quantityDecimals()},
        {"cpridec", flags.priceDecimals()},
    };
}

Report withStandardValues(Report report)
{
    // merge brings in only the names that the report lacks.
    report.values.merge(standardValues());
    return report;
}

report::Pages pagesOf(Report report)
{
    const QString path = session().installation().layoutFile(report.layout);
    const auto layout = report::Layout::parse(readTextFile(path), path);
    // Only the rows are moved out, so report.values can still be read in the same call.
    return report::paginate(layout, std::move(report.rows), report.values, session().flags().dateFormat());
}

void withProgress(const QString& activity, const report::Pages& pages,
                  const std::function<void(const report::Pages&)>& work)
{
    Progress progress(activity + "中,請稍候...", Progress::Stop::Offered);
    // The exception passes through the work itself and ends it at the page where the user stopped.
    work(pages.watched([&](int index) {
        if (!progress.step(index, pages.count()))
            throw Refusal("S已中止" + activity);
    }));
}

void printPages(const report::Pages& pages)
{
    const QString file = nextPrintFile();
    // Checked before any page is painted. An empty name means the printer.
    if (!file.isEmpty())
        refuseKeptTarget(session().installation(), file);
    withProgress("列印", pages, [&](const report::Pages& watched) {
        // The whole PDF is made before replaceFile is called, so a stop while painting leaves an
        // existing file as it was.
        if (!file.isEmpty())
            replaceFile(file, report::asPdf(watched));
        else
            withCurrentPrinter([&](QPrinter& printer) { report::print(watched, printer); });
    });
}

} // namespace semox
