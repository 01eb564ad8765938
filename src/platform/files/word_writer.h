// Writes minimal Office Open XML documents (.docx).
#pragma once

#include "platform/files/sheet.h"

namespace semox {

// Each page of the sheet becomes a table of its cells' texts. Throws Failure, and then leaves no partial
// file.
void writeWordFile(const QString& path, const Sheet& sheet);

} // namespace semox
