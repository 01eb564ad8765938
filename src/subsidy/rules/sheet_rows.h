// Turns the rows of a spreadsheet into lines, by the position of their columns.
#pragma once

#include "platform/files/workbook_reader.h"
#include "platform/values/table.h"

namespace semox::subsidy {

struct SheetColumn {
    QString field;
    int width; // a text is cut to so many bytes first
    QString caption;
    bool trimmed = false;
};
using SheetColumns = std::vector<SheetColumn>;

struct SheetLines {
    Table lines;
    QString warning; // for the cells that hold no number or no date, taken as 0 or as the empty date
};

// One line for every row, a heading included. A number is what its text begins with, thousands separators
// allowed; a date is year/month/day with a four-digit year, or empty. A cell that does not begin with a
// number is 0, and one that holds no such date the empty date; both are named in the warning. Throws
// Failure naming the row of a number that its column cannot hold, and the first row that holds anything
// beyond the most lines there can be.
SheetLines parseRows(const SheetTexts& rows, const SheetColumns& columns, const Schema& line);
// The same from the first sheet of a workbook.
SheetLines readRows(const QString& path, const SheetColumns& columns, const Schema& line);

// In the order of their codes.
Table firstRowOfEachEmployee(const Table& rows);

} // namespace semox::subsidy
