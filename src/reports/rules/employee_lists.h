// The plain lists of employees: the staff, their contacts, the committee's members and the birthdays.
#pragma once

#include "masters/rules/employee_selection.h"
#include "platform/report/report.h"
#include "runtime/flags.h"

namespace semox::reports {

using masters::EmployeeSelection;

// In the order of the screens' options. Employees with equal keys follow their codes.
enum class ListOrder { Department = 1, Code, StartDate, Address, Seniority, Grade };

inline const QStringList listOrderNames{"依部門", "依員工代號", "依到職日", "依通訊地址", "依年資", "依職等"};

struct StaffConditions {
    EmployeeSelection selection;
    ListOrder order = ListOrder::Department;
    masters::YearRange seniority;
    Period born; // without an end it admits everybody
};

Report staffList(Store& store, const Flags& flags, QDate today, const StaffConditions& conditions);
Report contactList(Store& store, const EmployeeSelection& selection, ListOrder order);
Report committeeList(Store& store, const EmployeeSelection& selection);

// A blank month, department or grade stands for all.
struct BirthdayConditions {
    CodeRange employees;
    QString month;
    QString deptno;
    QString jobno;
    Decimal gift;
};

// Of those at work. In its rows fam is the age and salaryb the gift.
Report birthdayList(Store& store, const Flags& flags, QDate today, const BirthdayConditions& conditions);

} // namespace semox::reports
