/*
 * Chooses the employees to be exchanged and replaces employees' rows in a table. Selection reads
 * every table from one snapshot: SALES gives the employees changed in the period, and each other
 * table adds those whose rows there were changed. Replacement deletes by code and inserts in
 * batches within one transaction.
 */
#include "maintenance/rules/employee_selection.h"

namespace semox::maintenance {
namespace {

// Bounds both the codes in one deletion and the rows in one insertion.
constexpr int rowsAtATime = 500;

class Selector {
public:
    Selector(Store& store, const EmployeeSelection& selection) : store_(store), selection_(selection)
    {
        Query employees = inCodeRange("SALES").within("datadate", selection.changed);
        if (hasOneType()) {
            employees.equal("salarytype", selection.salarytype);
            // Gathered without regard to the change date: an employee whose SALES row is unchanged
            // may still have changed rows in another table.
            ofThatType_ = codesIn(
                inCodeRange("SALES").equal("salarytype", selection.salarytype).columns({"salesno"}).rows());
        }
        employees_ = employees.rows();
    }

    const Table& employees() const { return employees_; }

    // One changed row carries the employee's whole set: of three rows with one changed, all three
    // are listed, since an import replaces everything the table holds for that code.
    Table list(const QString& table) const
    {
        Table rows = inCodeRange(table).rows();
        QSet<QString> carried = codesIn(employees_);
        for (const Record& row : rows)
            if (selection_.changed.contains(row.date("datadate")) &&
                (!hasOneType() || ofThatType_.contains(row.text("salesno"))))
                carried << row.text("salesno");
        rows.removeIf([&](const Record& row) { return !carried.contains(row.text("salesno")); });
        // The chosen salary type is added as a column, with the field definition taken from SALES.
        if (hasOneType())
            rows.addField(employees_.schema()["salarytype"],
                          [this](const Record&) { return selection_.salarytype; });
        return rows;
    }

private:
    bool hasOneType() const { return selection_.salarytype != EmployeeSelection::everySalaryType; }

    Query inCodeRange(const QString& table) const
    {
        return store_.from(table).within("salesno", selection_.codes).orderBy({"salesno"});
    }

    Store& store_;
    // Only a reference, so the selection must outlive the selector.
    const EmployeeSelection& selection_;
    Table employees_;
    QSet<QString> ofThatType_;
};

} // namespace

EmployeeRows selectEmployees(Store& store, const EmployeeSelection& selection, const Steps& steps)
{
    // Held until the last table is read, so that all tables show the same state of the data.
    const Snapshot snapshot(store);
    const Selector selector(store, selection);
    EmployeeRows selected;
    for (const QString& table : employeeTables) {
        selected[table] = table == "SALES" ? selector.employees() : selector.list(table);
        steps(selected.size(), employeeTables.size());
    }
    return selected;
}

QSet<QString> codesIn(const Table& rows)
{
    QSet<QString> codes;
    for (const Record& row : rows)
        codes << row.text("salesno");
    return codes;
}

// Stops at the first code that occurs twice.
void refuseRepeatedCodes(const Table& employees)
{
    QSet<QString> seen;
    for (const Record& employee : employees) {
        const QString code = employee.text("salesno");
        if (seen.contains(code))
            throw Refusal("W員工代號 " + code + " 重複,資料未變動");
        seen << code;
    }
}

// A code without a row in rows merely loses what is stored for it.
void replaceRows(Store& store, const QString& table, const QSet<QString>& codes, const Table& rows,
                 const Steps& steps)
{
    Transaction transaction(store);
    const std::vector<Value> replaced(codes.begin(), codes.end());
    for (auto from = replaced.begin(); from != replaced.end();) {
        const auto to = from + std::min<qsizetype>(rowsAtATime, replaced.end() - from);
        // The braces are evaluated from left to right: exchange yields the old start and moves
        // from on to the end of this part. 1,200 codes go in parts of 500, 500 and 200.
        store.from(table).oneOf("salesno", {std::exchange(from, to), to}).remove();
    }

    Table batch(rows.schema());
    for (int done = 0; const Record& row : rows) {
        batch.adopt(row);
        // The first condition flushes the last, partly filled batch. Without any rows the loop
        // never runs and nothing is inserted.
        if (++done == rows.size() || batch.size() == rowsAtATime) {
            store.insertAll(table, batch);
            batch.clear();
            steps(done, rows.size());
        }
    }
    transaction.commit();
}

} // namespace semox::maintenance
