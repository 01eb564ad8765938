// Tables that a program opens, locks and makes. They close, and their locks end, with the program's run.

#include "runtime/audit.h"
#include "runtime/library/library.h"
#include "runtime/library/open_tables.h"
#include "runtime/session.h"
#include "runtime/site_files.h"
#include "runtime/temporary.h"
#include "runtime/ui/messages.h"

#include <QScopeGuard>

namespace semox::library {
namespace {

using Tables = std::shared_ptr<OpenTables>;

ScriptObject describe(Script& script, const Tables& tables, const OpenTable& opened)
{
    // The methods keep the alias, not a reference, and look the table up again at each call. A
    // reference could be left pointing at a table that was closed, by this handle or another way.
    // The copied pointer also keeps the list of tables alive while a script holds the handle.
    const auto table = [tables, alias = opened.alias]() -> OpenTable& { return (*tables)[alias]; };
    return script.newObject()
        .method("rows", [=] { return table().query().rows(); })
        .method("record", [=] { return table().query().withId(table().rowId).first(); })
        .method("locate",
                [=](QString field, Value value) {
                    const auto found = table().query().equal(field, value).first();
                    // A miss sets the row to 0 instead of leaving the former one current, so that
                    // a replace after a failed locate does not write to the row found before.
                    table().rowId = found ? found->id() : 0;
                    return found.has_value();
                })
        .method("replace",
                [=](Values values) {
                    Store& store = table().store();
                    try {
                        // update answers false when it has no row to change, which happens if
                        // nothing was located or appended first; the program then gets a Failure
                        // instead of a silent loss.
                        if (!store.update(table().name, table().rowId, {values.begin(), values.end()}))
                            throw Failure("資料表 " + table().alias + " 目前不在任何一筆資料上");
                    } catch (const UnfitValue& unfit) {
                        // The store knows only the field's name. Where the catalogue has a caption
                        // the message is given that instead, and a field without one gets the
                        // wording for the program's writer.
                        const QString caption = store.catalogue().fieldCaption(table().name, unfit.field());
                        throw caption.isEmpty() ? unfit.forWriter() : unfit.namedAs(caption);
                    }
                })
        .method("select", [=] { tables->select(table().alias); })
        .method("close", [=] { tables->close(table().alias); });
}

// The store tells of a long wait by itself; for a record it has other words.
void lockRecord(OpenTables& tables)
{
    OpenTable& table = tables.current();
    table.store().whileLocked([] { msgbox("S目前記錄被鎖定,請重試"); });
    // The guard puts the usual message back however this function is left, also when lock throws.
    // The lock itself is the same call that lockfdb makes; only the words shown during a wait
    // differ.
    const auto restore = qScopeGuard([&] { table.store().whileLocked(sayFileLocked); });
    tables.lock(table);
}

Schema definedFields(const Script& script)
{
    std::vector<Field> fields;
    // The script sets these variables before it calls: with nFldn at 2, cFld1 and cFld2 are read
    // in that order. Zero or less reads none and ends in the Failure below.
    for (int number = 1; number <= Script::to<int>(script.get("nFldn")); ++number)
        fields.push_back(fieldFromDefinition(Script::to<QString>(script.get(QString("cFld%1").arg(number)))));
    if (fields.empty())
        throw Failure("請先以 nFldn 及 cFld1、cFld2… 定義欄位");
    return fields;
}

void addOpening(Script& script, const Tables& tables)
{
    const auto named = [&script](const QString& given) {
        // A call without a name takes the one in the script's variable cTablename. The check for
        // control characters comes before trimmed(), which would quietly remove a tab or line end
        // at either side.
        const QString name = given.isEmpty() ? Script::to<QString>(script.get("cTablename")) : given;
        refuseControlCharacters(name);
        return name.trimmed();
    };
    script.define("openfile", [=, &script](QString given) {
        return describe(script, tables, tables->open(named(given), OpenTables::Use::Shared));
    });
    script.define("openonly", [=, &script](QString given) {
        const QString name = named(given);
        // The script gets either a handle or false, hence the js() that gives both returns one
        // type. A name that is already open in this program is not opened a second time: the user
        // is told that the file is in use.
        if (!tables->isOpen(name))
            return describe(script, tables, tables->open(name, OpenTables::Use::Exclusive)).js();
        refuseWhileLocked();
        msgbox("W檔案使用中(" + name + ')');
        return QJSValue(false);
    });
    script.define("createdbf", [=, &script](QString path) {
        return describe(script, tables, tables->create(path, definedFields(script)));
    });
    script.define("erasetemp", [=](QString name) {
        // The list of files is taken first, then whatever is open on them is closed, both by the
        // table's name and by file, and only then are they erased. Erasing first would pull the
        // files from under open tables.
        const QStringList files = temporaryFiles(session(), name);
        tables->close(name);
        for (const QString& file : files)
            tables->closeFile(file);
        erasetemp(session(), name);
    });
    // Only where there is none: a program may not wipe out the log of what everybody did.
    script.define("Crtvqlog", [=] {
        if (QFile::exists(session().installation().auditFile()))
            throw Failure("稽核記錄檔已存在,程式不可重建");
        Crtvqlog(session().installation());
    });
    script.define("Crtsysop", [=] {
        // The table is closed again at once and no handle is returned, so a program that wants to
        // fill it has to open it.
        tables->create("sysop", {Field::date("datadate"), Field::text("addkey", 20),
                                 Field::text("addfno", 20), Field::text("addrem", 40)});
        tables->close("sysop");
    });
}

void addLocks(Script& script, const Tables& tables)
{
    script.define("lockfdb", [=] { tables->lock(tables->current()); });
    script.define("lockrdb", [=] { lockRecord(*tables); });
    script.define("unlockdb", [=] { tables->current().unlock(); });
    script.define("appenddb", [=] {
        // The lock comes before the insert. The new blank row then becomes the current one, so a
        // replace that follows fills it.
        lockRecord(*tables);
        OpenTable& table = tables->current();
        table.rowId = table.store().insert(table.name, table.store().blank(table.name));
    });
}

QString chartData(const Table& rows, const QString& caption, const QString& category,
                  const QStringList& series)
{
    // The text is a grid with tabs between columns: a first line with a blank and the caption,
    // then a line for each row. A row May with the series 5 and 7 gives May, 5 and 7. Dates are
    // written in the session's format.
    QString data = " \t" + caption + "\r\n";
    for (const Record& row : rows) {
        data += row[category].isDate() ? session().showDate(row.date(category)) : row.text(category);
        for (const QString& field : series)
            data += '\t' + row.number(field.trimmed()).toString();
        data += "\r\n";
    }
    return data;
}

// The site's table graphxy has a row for each kind of chart, with the memo olegraph for its data.
Table chartRows(int choice)
{
    // A list of its own keeps graphxy from showing up among the program's open tables. The rows
    // are copied out, so they outlast it.
    OpenTables own;
    Table charts = own.open("graphxy", OpenTables::Use::Shared).query().rows();
    if (choice != 0)
        for (int row = charts.size(); row > 0; --row)
            if (row != choice)
                charts.remove(row - 1);
    return charts;
}

void addCharts(Script& script, const Tables& tables)
{
    // The data is the name of an open table, or an array of rows.
    script.define("Gengraph", [=, &script](QJSValue data, int seriesCount, QString caption, QString category,
                                           QString series, QString output, QString alias, int choice) {
        refuseControlCharacters(output);
        refuseControlCharacters(alias);
        const Table rows = data.isArray() ? Script::toTable(data) : (*tables)[data.toString()].query().rows();
        Table charts = chartRows(choice);
        msgbox("C圖表整理中,請稍後");
        // Every chart row that is kept gets the same data. Only the first seriesCount names are
        // used: "a,b,c" with 2 draws a and b.
        charts.setAll({{"olegraph", chartData(rows, caption, category.trimmed(),
                                              series.split(',').mid(0, seriesCount))}});
        // The new table takes its fields from graphxy, so the rows fit it unchanged, and it stays
        // open for the script under the given alias.
        const OpenTable& made = tables->create(output, charts.schema(), alias);
        made.store().insertAll(made.name, charts);
        msgbox("C圖表整理完成         ");
        return describe(script, tables, made);
    });
}

} // namespace

void addTables(Script& script)
{
    // The functions and handles that use this list own it together, so it lasts as long as any of
    // them. The call at the end of the run passes on whether the run succeeded.
    const auto tables = std::make_shared<OpenTables>();
    script.whenRunEnds([tables](bool succeeded) { tables->closeAll(succeeded); });
    addOpening(script, tables);
    addLocks(script, tables);
    addCharts(script, tables);
}

} // namespace semox::library
