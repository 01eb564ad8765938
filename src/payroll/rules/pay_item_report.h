// The report of employees with up to ten of their pay items, or other pay data, as columns.
#pragma once

#include "masters/rules/employee_selection.h"
#include "platform/report/report.h"
#include "runtime/flags.h"

namespace semox::payroll {

constexpr int payColumnCount = 10;

struct PayColumn {
    QString code; // of a pay item, or "#01" to "#06" for a value of the employee's card
    QString name;
    bool picked = false; // a typed code also selects the holders of longer codes that begin with it
};

// What a code stands for. Throws Refusal when it stands for nothing.
QString payColumnName(Store& store, const QString& code);

struct PayItemConditions {
    masters::EmployeeSelection selection;
    masters::YearRange seniority;
    std::array<PayColumn, payColumnCount> columns;
};

// Lists whoever holds an item that one of the columns selects; an empty column selects every item.
Report payItemList(Store& store, const Flags& flags, QDate today, const PayItemConditions& conditions);

} // namespace semox::payroll
