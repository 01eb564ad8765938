// Looks at the printer's settings, and carries them into a layout.
#pragma once

#include "platform/values/table.h"

namespace semox {

// Shows the page set-up and then lists what was chosen there; the printer of the reports stays as it is.
// The result is that list (csResult), or nothing when the set-up was cancelled.
std::optional<Table> setprinter();

// Writes the current printer's paper, tray and copies into a layout of the rpt folder, as far as the
// layout states them and the flags allow it.
void set92pzno(const QString& layout);

} // namespace semox
