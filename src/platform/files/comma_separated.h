// Tables as comma-separated text.
#pragma once

#include "platform/values/table.h"

namespace semox {

// The first line holds the field names; pictures are left out. It is UTF-8 with a byte-order mark, by
// which Excel knows it, and dates are YYYY-MM-DD. Throws Failure, and then leaves no partial file.
void writeCommaSeparated(const QString& path, const Table& rows);

// The entries of every line that is not empty. Throws Failure, also for a quotation that never ends.
std::vector<QStringList> readCommaSeparated(const QString& path);

} // namespace semox
