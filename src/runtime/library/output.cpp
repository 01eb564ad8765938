#include "runtime/output/output.h"
#include "runtime/library/library.h"
#include "runtime/output/office.h"
#include "runtime/output/printer_setup.h"
#include "runtime/session.h"

namespace semox::library {

void addOutput(Script& script)
{
    script.define("excelopen", [](QString file) { excelopen(session().installation().path(file)); });
    script.define("wordopen", [](QString file) { wordopen(session().installation().path(file)); });
    script.define("vqmail", [](QString address, QString subject, QString note, QString file) {
        vqmail({address, subject, note, file.trimmed().isEmpty() ? "" : session().installation().path(file)});
    });
    script.define("getPrn", getPrn);
    script.define("setprinter", setprinter);
    script.define("set92pzno", set92pzno);
}

} // namespace semox::library
