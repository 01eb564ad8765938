// The windows of employees and organisation.
#pragma once

#include "classlib/kit.h"

namespace semox::masters {

void registerCodeTables(Registry& screens);
void registerPickers(Registry& screens);
void registerUnits(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerCodeTables(screens);
    registerPickers(screens);
    registerUnits(screens);
}

} // namespace semox::masters
