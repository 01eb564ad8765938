/*
 * Opens another installation's data read-only, and writes the employees chosen from it over the
 * same codes in this one. A source is refused on opening unless its employee tables are there and
 * whole. The selection gives the employees this installation's fields but keeps their source ids.
 * By those ids applyTransfer can tell a code the clerk has typed over from one that came so. It
 * merges the amounts to be kept, rebuilds or leaves the pay items, and replaces table after table
 * before one commit.
 */
#include "maintenance/rules/employee_transfer.h"

#include "database/data_folder.h"
#include "database/databases.h"
#include "masters/rules/statutory.h"
#include "platform/store/builder.h"

namespace semox::maintenance {
namespace {

// A missing file counts as an empty catalogue, so it meets the same refusal as a file that lacks
// one of the tables.
Catalogue employeeCatalogue(const QString& file)
{
    const Catalogue found = QFile::exists(file) ? storedCatalogue(file) : Catalogue();
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).path());
    if (!std::ranges::all_of(employeeTables, [&](const QString& table) { return found.has(table); }))
        throw Refusal("W資料來源 " + folder + " 內找不到員工資料");
    // Only the employees' tables are read, so only they need be whole.
    std::vector<TableDef> read;
    for (const QString& table : employeeTables)
        read.push_back(found.table(table));
    database::requireWhole(file, Catalogue({DatabaseDef{.tables = read}}), catalogue(), {},
                           "資料來源 " + folder + " 內");
    return found;
}

void dropBlankRows(Table& employees)
{
    employees.removeIf([](const Record& employee) { return employee.isEmpty("salesno"); });
}

void meetStoredEmployees(Store& store, Table& employees, const Table& selected,
                         const QStringList& keptAmounts)
{
    // The id is the link back to the row as selected, because the code in the preview may have
    // been edited.
    QHash<qint64, QString> codeInSource;
    for (const Record& employee : selected)
        codeInSource.insert(employee.id(), employee.text("salesno"));
    const auto stored =
        store.from("SALES").columns(QStringList("salesno") + keptAmounts).rows().indexBy("salesno");
    for (Record& employee : employees) {
        const auto old = stored.find(employee.text("salesno"));
        if (old == stored.end())
            continue;
        // If A01 was retyped as A02 and A02 is on file, the id leads back to A01, which differs,
        // and the transfer is refused. An added row's id finds no code at all.
        if (codeInSource.value(employee.id()) != old.key())
            throw Refusal("W自行加入或改過的員工代號 " + old.key() + " 已存在檔內,資料未變動");
        // The stored row is about to be replaced as a whole, so the amounts to keep must go into
        // the incoming one first.
        for (const QString& amount : keptAmounts)
            employee.set(amount, (*old)[amount]);
    }
}

// Call it after meetStoredEmployees, so that pricing gets each employee with the kept amounts
// already in place.
Table payItemsOf(Store& store, const Flags& flags, const Table& employees, const QString& structure)
{
    const std::optional<QStringList> items = masters::structureItems(store, structure);
    if (!items)
        throw Refusal("W此資料不在檔內");
    const masters::Statutory statutory(store, flags);
    Table rows(store.catalogue().schema("SAITEM"));
    for (const Record& employee : employees)
        for (const auto& [sitemno, payprice] : statutory.price(employee, *items, masters::Pricing::Transfer))
            rows.append({{"salesno", employee["salesno"]}, {"sitemno", sitemno}, {"payprice", payprice}});
    return rows;
}

} // namespace

// The list holds what is kept, while the words beside it name what is transferred: digit 1 keeps
// both insurance amounts and takes salaryb from the source. A digit outside 0 to 3 gives an empty
// list, so nothing is kept.
QStringList TransferOptions::keptAmounts() const
{
    static const QList<QStringList> byOption{
        {"salaryb"},                         // 勞保健保
        {"laboinsu", "healinsu"},            // 底薪
        {},                                  // 皆傳輸
        {"salaryb", "laboinsu", "healinsu"}, // 不傳輸金額
    };
    return byOption.value(flags_.digit({2, 3}));
}

// The catalogue is built from file_, and the store from both, so the members must stay declared in
// that order.
TransferSource::TransferSource(const QString& folder)
    : file_(database::DataFolder(folder).dataFile()), catalogue_(employeeCatalogue(file_)),
      store_(file_, catalogue_, Store::Access::ReadOnly)
{
}

Period TransferSource::changeDates()
{
    const Query employees = store_.from("SALES");
    return {employees.lowest("datadate").date(), employees.highest("datadate").date()};
}

CodeRange TransferSource::codes()
{
    const Query employees = store_.from("SALES");
    return {employees.lowest("salesno").text(), employees.highest("salesno").text()};
}

EmployeeRows TransferSource::select(const EmployeeSelection& selection, const Catalogue& own,
                                    const Steps& steps)
{
    EmployeeRows selected = selectEmployees(store_, selection, steps);
    Table employees(own.schema("SALES"));
    // appendCopy is followed by setId because meetStoredEmployees looks employees up by their
    // source ids. The other tables keep the source's fields.
    for (const Record& employee : selected.at("SALES"))
        employees.appendCopy(employee).setId(employee.id());
    selected["SALES"] = std::move(employees);
    return selected;
}

// The table is taken by value, so dropping and sorting rows leaves the caller's preview as it was.
Report transferList(Table employees, const QString& structure)
{
    dropBlankRows(employees);
    employees.sortBy({"salesno"});
    return {"rpsaitra", std::move(employees), {{"lcPayexno", structure}}};
}

void applyTransfer(Store& store, const Flags& flags, EmployeeRows selected, Table previewed,
                   const QString& structure, const Steps& steps)
{
    const TransferOptions options(flags);
    Table& employees = selected.at("SALES");
    const Table asSelected = std::exchange(employees, std::move(previewed));
    // Blank rows go before the codes are gathered, or the blank code would be among those whose
    // stored rows are replaced.
    dropBlankRows(employees);
    refuseRepeatedCodes(employees);
    const QSet<QString> codes = codesIn(employees);

    Transaction transaction(store);
    meetStoredEmployees(store, employees, asSelected, options.keptAmounts());
    // With SAITEM erased from the map, the loop below does not touch that table, and the stored
    // pay items stay.
    if (options.rebuildsPayItems())
        selected["SAITEM"] = payItemsOf(store, flags, employees, structure);
    else
        selected.erase("SAITEM");
    for (auto& [table, rows] : selected) {
        // Lists follow the codes left in the preview: with A01 retyped as B07, the rows still
        // under A01 are dropped here.
        rows.removeIf([&](const Record& row) { return !codes.contains(row.text("salesno")); });
        replaceRows(store, table, codes, rows, steps);
    }
    transaction.commit();
}

} // namespace semox::maintenance
