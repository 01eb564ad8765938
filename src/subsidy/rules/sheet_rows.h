// Turns the rows of a spreadsheet into lines, by the position of their columns.
#pragma once

#include "platform/files/workbook_reader.h"
#include "platform/values/table.h"

namespace semox::subsidy {

struct SheetColumn {
    QString field;
    int width; // the cell's text is cut to so many bytes first
    bool trimmed = false;
};
using SheetColumns = std::vector<SheetColumn>;

// One line for every row, a heading included. A number is what its text begins with, thousands separators
// allowed, or 0; a date is year/month/day with a four-digit year, or empty. Throws Failure naming a row
// that cannot be held.
Table parseRows(const SheetTexts& rows, const SheetColumns& columns, const Schema& line);
// The same from the first sheet of a workbook.
Table readRows(const QString& path, const SheetColumns& columns, const Schema& line);

// In the order of their codes.
Table firstRowOfEachEmployee(const Table& rows);

} // namespace semox::subsidy
