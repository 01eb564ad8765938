#include "runtime/output/output.h"
#include "platform/files/atomic_file.h"
#include "platform/report/conversions.h"
#include "runtime/library/library.h"
#include "runtime/library/prompts.h"
#include "runtime/output/office.h"
#include "runtime/output/printer_setup.h"
#include "runtime/output/report_run.h"
#include "runtime/session.h"
#include "runtime/site_files.h"
#include "runtime/temporary.h"
#include "runtime/ui/messages.h"

#include <QScopeGuard>

namespace semox::library {
namespace {

// A program prints its variables rows and values.
Report reportOf(Script& script, const QString& layout)
{
    refuseWhileLocked();
    return {layout.trimmed(), Script::toTable(rowsOf(script)), Script::toValues(script.get("values"))};
}

// The total is the program's nTotpage unless it is known; the choice is also left in two variables.
PageRange askPages(Script& script, std::optional<int> total = {})
{
    const QJSValue stated = script.get("nTotpage");
    const PageRange range = getpageno(total.value_or(stated.isNumber() ? stated.toInt() : 100));
    script.set("lnbegpageno", range.first);
    script.set("lnendpageno", range.last);
    return range;
}

void convertToText(const report::Pages& pages)
{
    const QString path = QDir::toNativeSeparators(tempfile(session()) + ".txt");
    msgbox("C檔案名稱:" + path);
    const auto done = qScopeGuard(clearStatus);
    replaceFile(path, report::asText(pages));
    msgbox("S檔案名稱:" + path + "  轉檔完成");
}

// The older dispatcher.
void xReport(Script& script, int mode, const QString& layout, int conversion)
{
    constexpr int toList = 1;
    constexpr int toText = 3;
    const Flags& flags = session().flags();
    const auto pages = [&] { return pagesOf(withStandardValues(reportOf(script, layout))); };
    if (conversion == 0)
        conversion = flags.defaultConversion() ? flags.defaultConversion() : toText;

    switch (static_cast<OutputMode>(mode)) {
    case OutputMode::Printer: {
        const report::Pages all = pages();
        const PageRange range = flags.asksForPages() ? askPages(script, all.count()) : PageRange();
        return printPages(all.range(range.first, range.last));
    }
    case OutputMode::Preview:
        return xReport2({OutputMode::Preview}, reportOf(script, layout));
    case OutputMode::Convert:
        if (conversion == toList)
            script.call(script.get("eprint"));
        else if (conversion == toText)
            convertToText(pages());
        return;
    case OutputMode::Export:
        return;
    }
}

} // namespace

void addOutput(Script& script)
{
    script.define("xReport", [&script](int mode, QString layout, int conversion) {
        xReport(script, mode, layout, conversion);
    });
    script.define("xReport2", [&script](int mode, QString layout, int first, int last, QString program) {
        xReport2({static_cast<OutputMode>(mode), {first, last}, program}, reportOf(script, layout));
    });
    script.define("getpageno", [&script] {
        refuseWhileLocked();
        askPages(script);
    });
    script.define("excelopen", [](QString file) { excelopen(fileToOpen(session(), file)); });
    script.define("wordopen", [](QString file) { wordopen(fileToOpen(session(), file)); });
    script.define("vqmail", [](QString address, QString subject, QString note, QString file) {
        refuseControlCharacters(file);
        vqmail({address, subject, note, file.trimmed().isEmpty() ? "" : session().installation().path(file)});
    });
    script.define("getPrn", getPrn);
    script.define("setprinter", setprinter);
    script.define("set92pzno", set92pzno);
}

} // namespace semox::library
