// The windows of phrases, addresses, backup and employee transfer.
#pragma once

#include "classlib/kit.h"

namespace semox::maintenance {

void registerPhrases(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerPhrases(screens);
}

} // namespace semox::maintenance
