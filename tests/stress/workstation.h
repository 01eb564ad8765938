// A workstation that enters, changes and deletes documents at random, by the steps of the entry screens.
#pragma once

#include "stress/ledger.h"

namespace semox::stress {

// Until it is killed. It throws at any failure that neither a trouble nor another workstation explains.
[[noreturn]] void keepWorking(const QString& folder, Ledger& ledger, quint32 seed);

} // namespace semox::stress
