// Two small windows of the procedure library.
#pragma once

#include "runtime/output/output.h"

class QWidget;

namespace semox {

// Asks for the first and the last page, and puts them in order.
PageRange getpageno(int totalPages);
// Cut, copy, paste and select all for a field, at the mouse's position.
void tool_menu_model(QWidget* field);

} // namespace semox
