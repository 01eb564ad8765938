// The windows of the cash book.
#pragma once

#include "classlib/kit.h"

namespace semox::cashbook {

void registerAccounts(Registry& screens);
void registerVouchers(Registry& screens);
void registerPrints(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerAccounts(screens);
    registerVouchers(screens);
    registerPrints(screens);
}

} // namespace semox::cashbook
