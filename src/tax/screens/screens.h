// The windows of withholding and filing.
#pragma once

#include "classlib/kit.h"

namespace semox::tax {

void registerReportingUnits(Registry& screens);
void registerStatements(Registry& screens);
void registerStatementHelp(Registry& screens);
void registerPrints(Registry& screens);
void registerFiling(Registry& screens);

// Screens open each other by name across these groups, as taxlt from registerStatements opens
// ptaxlt from registerPrints, so leaving out one call breaks screens of another group.
inline void registerScreens(Registry& screens)
{
    registerReportingUnits(screens);
    registerStatements(screens);
    registerStatementHelp(screens);
    registerPrints(screens);
    registerFiling(screens);
}

} // namespace semox::tax
