/*
 * Delivers a report's data in one of three ways: through the site's script, as raw rows in
 * comma-separated text, or by first making a script from the template. exportReport decides, and
 * asks the clerk before the second and the third. The script does its own writing through
 * functions that runProgram lends it, which turn its rows back into tables under a widened schema.
 */
#include "runtime/output/export.h"

#include "platform/files/atomic_file.h"
#include "platform/files/comma_separated.h"
#include "platform/files/workbook_writer.h"
#include "runtime/output/office.h"
#include "runtime/session.h"
#include "runtime/site_files.h"
#include "runtime/temporary.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/site_program.h"

#include <QDir>

namespace semox {
namespace {

const QString templateName = "stdrptexport";

// The report's kinds of value without its widths, so that what a program adds to a field is not cut.
Schema roomy(const Schema& schema)
{
    constexpr int decimalsOfResults = 4;
    std::vector<Field> fields = schema.fields();
    for (Field& field : fields) {
        field.width = Field::unlimited;
        // A number field of 2 decimals gets 4 and one of 6 keeps 6, which leaves room for the
        // fraction of a computed value.
        if (field.type == Field::Type::Number)
            field.decimals = std::max(field.decimals, decimalsOfResults);
    }
    return fields;
}

// Each column is a field's name, or a pair of that and a caption.
std::vector<ListColumn> listColumns(const QJSValue& columns)
{
    std::vector<ListColumn> list;
    for (const QJSValue& column : Script::toList(columns)) {
        // "amount" serves as both name and caption; ["amount", "Total"] gives the caption "Total".
        // An empty array gives two empty texts, since value() does not fail on a missing index.
        const QStringList parts =
            column.isArray() ? Script::to<QStringList>(column) : QStringList{Script::to<QString>(column)};
        list.push_back({parts.value(0), parts.value(1, parts.value(0))});
    }
    return list;
}

void runProgram(const QString& path, const Report& report)
{
    const auto script = newSiteScript();
    script->set("rows", report.rows);
    script->set("fields", report.rows.schema().names());
    script->set("values", report.values);
    script->set("layout", Value(report.layout));

    // The functions below hold this local schema by reference, so they can be called only while
    // runFile is running, and have to be defined before it.
    const Schema schema = roomy(report.rows.schema());
    script->define("writeCsv", [&](QString file, QJSValue rows) {
        writeCommaSeparated(fileToWrite(session(), file), Script::toTable(rows, schema));
    });
    script->define("writeWorkbook", [&](QString file, QJSValue rows, QJSValue columns) {
        writeWorkbook(
            fileToWrite(session(), file),
            listSheet(Script::toTable(rows, schema), listColumns(columns), session().flags().dateFormat()));
    });
    script->runFile(path);
}

void exportRawRows(const Table& rows)
{
    const QString path = tempfile(session()) + ".csv";
    writeCommaSeparated(path, rows);
    excelopen(path);
}

void copyTemplate(const QString& program)
{
    const Installation& installation = session().installation();
    const QDir folder(installation.path("prg"));
    const QStringList files = folder.entryList({templateName + ".*"}, QDir::Files);
    // Without this test a folder that has no template would still end in the message that the copy
    // is done.
    if (!QFile::exists(installation.programFile(templateName)))
        throw Failure("找不到匯出格式範本 " +
                      QDir::toNativeSeparators(installation.programFile(templateName)));
    // For the program "ex_sales", "stdrptexport.js" loses its first 12 letters and becomes
    // "ex_sales.js"; companion files with other endings are renamed alike.
    for (const QString& file : files)
        replaceFile(folder.filePath(program + file.mid(templateName.size())),
                    readFile(folder.filePath(file)));
    msgbox("S自生匯出格式檔:prg\\" + program + ".* 已完成,修改格式請至調整功能修改");
}

// The path returned may name no file, so hasExportProgram tests it before a script is run.
QString pathOf(const QString& program)
{
    const QFileInfo usual(session().installation().programFile(program));
    return usual.exists() ? usual.filePath() : session().locate(usual.fileName());
}

} // namespace

bool hasExportProgram(const QString& program)
{
    return QFile::exists(pathOf(program));
}

// Declining both questions does nothing, and copying the template exports nothing in this run.
void exportReport(const QString& program, const Report& report)
{
    const QString name = QFileInfo(session().installation().programFile(program)).fileName();
    if (hasExportProgram(program))
        runProgram(pathOf(program), report);
    else if (ask("Y匯出格式檔未製作,檔名:" + name + "  !以原始資料匯出EXCEL"))
        exportRawRows(report.rows);
    else if (ask("Y自動產生匯出格式檔:" + name))
        copyTemplate(program);
}

} // namespace semox
