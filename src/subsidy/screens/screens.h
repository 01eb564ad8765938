// The windows of applications, payouts and allocations.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

void registerItems(Registry& screens);
void registerApplications(Registry& screens);
void registerApplicationSearch(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerItems(screens);
    registerApplications(screens);
    registerApplicationSearch(screens);
}

} // namespace semox::subsidy
