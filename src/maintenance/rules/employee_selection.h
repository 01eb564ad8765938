// Which employees, and which of their lists, an export or a transfer carries.
#pragma once

#include "platform/store/store.h"

namespace semox::maintenance {

// In the order of the exchange files B1 to B5.
inline const QStringList employeeTables{"SALES", "SAITEM", "SACOM", "SAFAM", "SATRAN"};

// The rows of each of those tables, by its name.
using EmployeeRows = std::map<QString, Table>;

// Told how far long work has come.
using Steps = std::function<void(int done, int total)>;
inline const Steps unwatched = [](int, int) {};

struct EmployeeSelection {
    static constexpr int everySalaryType = 5;

    Period changed;
    CodeRange codes;
    int salarytype = everySalaryType;
};

// One state of the data, in code order. The receiver replaces an employee's list as a whole, so the whole
// list comes when the employee or any row of it was changed in the period. With one salary type chosen, the
// lists end with that field.
EmployeeRows selectEmployees(Store& store, const EmployeeSelection& selection,
                             const Steps& steps = unwatched);

QSet<QString> codesIn(const Table& rows);
// Throws Refusal, naming the first code that two rows have.
void refuseRepeatedCodes(const Table& employees);

// These rows take the place of all that the table holds for these employees. Fields go by name.
void replaceRows(Store& store, const QString& table, const QSet<QString>& codes, const Table& rows,
                 const Steps& steps);

} // namespace semox::maintenance
