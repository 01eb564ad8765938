/*
 * Writes selected employees to one exchange file per employee table, and reads such a file back
 * into the store. The end of a file name, B1.DBF and so on, is the only link between file and
 * table, so naming on export and recognition on import share suffixOf. Export stages every file
 * before any takes its place; import checks the rows in full before replaceRows changes the store.
 */
#include "maintenance/rules/employee_exchange.h"

#include "platform/files/atomic_file.h"
#include "platform/files/exchange_table.h"

namespace semox::maintenance {
namespace {

QString suffixOf(int table)
{
    return QString("B%1.DBF").arg(table + 1);
}

// The inverse of suffixOf: a path ending in B3.DBF gives the table at index 2.
QString tableOf(const QString& path)
{
    for (int table = 0; table < employeeTables.size(); ++table)
        if (path.endsWith(suffixOf(table)))
            return employeeTables[table];
    throw Refusal("S所選擇匯入的檔案,不是員工資料檔,無法匯入");
}

// Before anything is locked, and so that the message can name the employee.
void refuseUnfitting(const Table& rows, const Catalogue& catalogue, const QString& table)
{
    // With identical fields no value needs converting, so the rows are not tried one by one.
    const Schema& stored = catalogue.schema(table);
    if (rows.schema() == stored)
        return;
    for (const Record& row : rows) {
        const auto refuse = [&](const Failure& failure) {
            return Refusal("W員工 " + row.text("salesno") + " 的資料無法匯入,資料未變動\n" +
                               failure.message(),
                           failure.detail());
        };
        // Each row is converted on trial into a stored record and then discarded. The failure
        // thrown here for a shortened code is caught just below and gains the employee's code like
        // the others.
        try {
            // A code that was cut could be somebody else's.
            if (Record(stored).take(row)["salesno"] != row["salesno"])
                throw Failure("員工代號過長");
        } catch (const UnfitValue& unfit) {
            throw refuse(unfit.namedAs(catalogue.fieldCaption(table, unfit.field())));
        } catch (const Failure& failure) {
            throw refuse(failure);
        }
    }
}

} // namespace

QString exchangeFileName(int table, QDate lastChange, DateFormat format)
{
    if (!lastChange.isValid())
        return {};
    // Any format but Roc becomes year first, because the digits are picked by position: 2026/12/26
    // gives 26, 12 and 26, hence 261226B1.DBF for table 0.
    const QString shown = formatDate(lastChange, format == DateFormat::Roc ? format : DateFormat::YearFirst);
    return shown.mid(2, 2) + shown.mid(5, 2) + shown.mid(8, 2) + suffixOf(table);
}

QStringList exportEmployees(Store& store, const EmployeeSelection& selection, const ExportTarget& target,
                            const Steps& steps)
{
    // The closing date of the change period goes into the file names, so an open end cannot be
    // exported.
    if (!selection.changed.to.isValid())
        throw Refusal("s請輸入異動日期之截止日,以便產生匯出檔名");
    const QDir folder(target.folder);
    if (!folder.exists())
        throw Refusal("W匯出路徑 " + QDir::toNativeSeparators(target.folder) + " 不存在,請先建立");

    // The selection's own counts are replaced by zeros; real counts start with the files below.
    const EmployeeRows selected = selectEmployees(store, selection, [&](int, int) { steps(0, 0); });
    QStringList altered;
    StagedFiles files;
    for (int table = 0; table < employeeTables.size(); ++table) {
        const QString name = exchangeFileName(table, selection.changed.to, target.format);
        const auto note = [&](const Record& row, const Field& field) {
            altered << QString("員工 %1:%2 的欄位 %3").arg(row.text("salesno"), name, field.name);
        };
        const ExchangeFiles encoded =
            encodeExchangeTable(selected.at(employeeTables[table]), target.today, note);
        // A memo file is written only when the table has memo content.
        if (!encoded.memos.isEmpty())
            files.add(folder.filePath(memoFileOf(name)), encoded.memos);
        files.add(folder.filePath(name), encoded.table);
        steps(table + 1, employeeTables.size());
    }
    files.commit();
    // An employee with several rows in one table can yield the same line more than once.
    altered.removeDuplicates();
    return altered;
}

// Only employees whose codes occur in the file are touched; all others keep their rows.
void importEmployees(Store& store, const QString& path, const Steps& steps)
{
    // An export that a power cut interrupted, so that the file read is of the export whole.
    StagedFiles::finishInterrupted(QFileInfo(path).absolutePath());
    const QString table = tableOf(path);
    Table rows = readExchangeTable(path);
    if (!rows.schema().has("salesno") || rows.schema()["salesno"].type != Field::Type::Text)
        throw Refusal("W所選擇匯入的檔案沒有員工代號欄位(salesno),無法匯入");
    // A row without a code belongs to nobody, and its empty code would otherwise be among those
    // whose rows are replaced.
    rows.removeIf([](const Record& row) { return row.isEmpty("salesno"); });
    // SALES holds one row per employee, while the other tables may hold several for the same code.
    if (table == "SALES")
        refuseRepeatedCodes(rows);
    refuseUnfitting(rows, store.catalogue(), table);
    replaceRows(store, table, codesIn(rows), rows, steps);
}

} // namespace semox::maintenance
