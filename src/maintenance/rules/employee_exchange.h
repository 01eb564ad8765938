// The five files B1.DBF to B5.DBF, in which employees travel from one installation to another.
#pragma once

#include "maintenance/rules/employee_selection.h"

namespace semox::maintenance {

// "151226B1.DBF" for table 0 and the 26th of December 115. Empty without a date.
QString exchangeFileName(int table, QDate lastChange, DateFormat format);

struct ExportTarget {
    QString folder;
    DateFormat format = DateFormat::Roc;
    QDate today;
};

// Writes all five files or none. Returns a line for each employee's field whose value the files could not
// carry exactly.
QStringList exportEmployees(Store& store, const EmployeeSelection& selection, const ExportTarget& target,
                            const Steps& steps = unwatched);

// For every employee in one such file, replaces the rows of the table that the end of its name stands for.
void importEmployees(Store& store, const QString& path, const Steps& steps = unwatched);

} // namespace semox::maintenance
