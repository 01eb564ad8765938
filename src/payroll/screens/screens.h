// The windows of pay settings and change documents.
#pragma once

#include "classlib/kit.h"

namespace semox::payroll {

void registerBasicSettings(Registry& screens);
void registerPayLists(Registry& screens);
void registerPayItemReport(Registry& screens);
void registerStructures(Registry& screens);
void registerPersonnelChange(Registry& screens);
void registerSalaryChange(Registry& screens);
void registerLeaving(Registry& screens);

// Registers every group declared above with one call. A new group of windows needs both its
// declaration there and a call here, or it will not be among those this function registers.
inline void registerScreens(Registry& screens)
{
    registerBasicSettings(screens);
    registerPayLists(screens);
    registerPayItemReport(screens);
    registerStructures(screens);
    registerPersonnelChange(screens);
    registerSalaryChange(screens);
    registerLeaving(screens);
}

} // namespace semox::payroll
