// The windows of applications, payouts and allocations.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

void registerItems(Registry& screens);
void registerApplications(Registry& screens);
void registerApplicationSearch(Registry& screens);
void registerPayouts(Registry& screens);
void registerAllocations(Registry& screens);
void registerPeriodReports(Registry& screens);

// A new group of windows needs its declaration above and its call here. The function is inline
// because its body stands in a header, which several source files may include without defining it
// twice.
inline void registerScreens(Registry& screens)
{
    registerItems(screens);
    registerApplications(screens);
    registerApplicationSearch(screens);
    registerPayouts(screens);
    registerAllocations(screens);
    registerPeriodReports(screens);
}

} // namespace semox::subsidy
