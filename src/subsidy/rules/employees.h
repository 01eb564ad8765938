// The employees on the lines of an application or an allocation: choosing them, and checking them.
#pragma once

#include "platform/store/store.h"

namespace semox::subsidy {

// One field of every employee, for looking up many lines.
QHash<QString, Record> employeesByCode(Store& store, const QString& field);

struct EmployeeChoice {
    CodeRange codes;
    QString deptno;  // blank for all
    QString mdeptno; // likewise
};

// Their salesno, mdeptno and salaryb, in stored order. Those who have left are among them.
Table chosenEmployees(Store& store, const EmployeeChoice& choice);

// A line without a unit takes its employee's.
void fillBlankUnits(Store& store, Table& lines);

// Coded messages, as far as they apply: employees not on file, who have left, and on several lines.
QStringList employeeWarnings(Store& store, const Table& lines, DateFormat dateFormat);

// One entry of such a message: "員工編號:A001/A123456789,".
QString warningEntry(const Record& line, const QString& detail = {});
// The coded message of such entries, followed by what is the matter with them.
QString listWarning(const QString& entries, const QString& verdict);

} // namespace semox::subsidy
