// The audit that follows a trial: the file against itself, and against what the workstations were told.
#pragma once

#include "stress/ledger.h"

namespace semox::stress {

// Before the trial. From now on the file notes each write of a header as part of that write, and so keeps
// the order in which the saves took effect.
void keepHistory(Store& store);

// What is wrong, in words.
QStringList audit(Store& store, const Flags& flags, const Ledger& ledger);

} // namespace semox::stress
