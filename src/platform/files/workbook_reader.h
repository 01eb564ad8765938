// Reads the cells of a workbook that somebody else has filled in.
#pragma once

#include <QStringList>
#include <vector>

namespace semox {

using SheetTexts = std::vector<QStringList>;

// The first columns of the first sheet of an .xlsx file, from row 1 to the last row that has anything in
// them. A number is its plain digits, a date yyyy/mm/dd, a formula its stored result, and a gap the empty
// text; a row may end early. Throws Failure for a file that is of another kind or damaged.
SheetTexts readWorkbook(const QString& path, int columns);

} // namespace semox
