// Writes Office Open XML workbooks (.xlsx).
#pragma once

#include "platform/files/sheet.h"
#include "platform/values/table.h"

namespace semox {

// Numbers and dates are stored as such. Throws Failure, and then leaves no partial file.
void writeWorkbook(const QString& path, const Sheet& sheet);

// "#,##0.00" for two decimals.
QString numberFormat(int decimals, bool grouped = true);
// The format that shows a date cell as the program does.
QString dateFormatCode(DateFormat format);

struct ListColumn {
    QString field;
    QString caption;
};

// A row of captions and one row for each record, every column as wide as its contents.
Sheet listSheet(const Table& rows, const std::vector<ListColumn>& columns, DateFormat dates);

} // namespace semox
