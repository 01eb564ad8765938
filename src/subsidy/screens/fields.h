// The names, fields and columns that applications, payouts and allocations show alike.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

inline const Lookup itemName{"SEITEM", "seitemno", "seitname"};
inline const Lookup unitName{"MDEPT", "mdeptno", "mdeptname"};
inline const Lookup employeeName{"SALES", "salesno", "salesname"};
inline const Lookup employeeIdNumber{"SALES", "salesno", "idno"};
inline const Lookup handlerName{"SESALES", "salesno", "salesname"};

inline Document& documentOn(Screen& screen)
{
    return screen.as<EntryWindow>().document();
}

// 科目代號, which gives a document without a report title that of its item.
Input itemProposingTitle();

// For an amount column in a crowded grid: "999,999" and the decimals in use.
int narrowAmountWidth();

// A grid with the line's number, unit and employee, then the columns given, then its identity, which
// every new line takes from the header.
Lines employeeLines(const QString& view, const std::vector<Input>& ownColumns);

// A read-only name that a hook sets with showName; an unknown code leaves it as it is.
Input keptName(const QString& caption, const Lookup& lookup);
Hook showName(const Lookup& lookup);

} // namespace semox::subsidy
