// Brings employees straight from another installation's data folder into this one.
#pragma once

#include "maintenance/rules/employee_selection.h"
#include "platform/report/report.h"
#include "runtime/flags.h"

namespace semox::maintenance {

class TransferOptions {
public:
    explicit TransferOptions(Flags flags) : flags_(std::move(flags)) {}

    bool rebuildsPayItems() const { return flags_.is({2, 2}, '1'); }
    // The fields in which an employee who is on file keeps this installation's amounts.
    QStringList keptAmounts() const;
    bool printsListAtOnce() const { return flags_.is({1, 383}, '0'); }

private:
    Flags flags_;
};

// The other installation, which is only read, and may be of another version.
class TransferSource {
public:
    // Throws Failure when the folder holds no employee tables.
    explicit TransferSource(const QString& folder);

    // From the first to the last of its employees.
    Period changeDates();
    CodeRange codes();
    // The employees have the fields that this installation gives them, and their ids in the source.
    EmployeeRows select(const EmployeeSelection& selection, const Catalogue& own,
                        const Steps& steps = unwatched);

private:
    QString file_;
    Catalogue catalogue_;
    Store store_;
};

Report transferList(Table employees, const QString& structure);

// Replaces the employees and their lists in one transaction. `previewed` holds the selected employees as the
// clerk has left them: a row added there, or given another code, may only bring a new employee. Pay items
// never come from the source, only from the structure.
void applyTransfer(Store& store, const Flags& flags, EmployeeRows selected, Table previewed,
                   const QString& structure, const Steps& steps = unwatched);

} // namespace semox::maintenance
