// The windows of phrases, addresses, backup and employee transfer.
#pragma once

#include "classlib/kit.h"

namespace semox::maintenance {

void registerBackup(Registry& screens);
void registerEmployeeMoves(Registry& screens);
void registerPhrases(Registry& screens);
void registerAddressTable(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerBackup(screens);
    registerEmployeeMoves(screens);
    registerPhrases(screens);
    registerAddressTable(screens);
}

} // namespace semox::maintenance
