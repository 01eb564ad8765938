// The windows of login, rights and parameters.
#pragma once

#include "classlib/kit.h"

namespace semox::shell {

void registerAbout(Registry& screens);
void registerCompanyTitle(Registry& screens);
void registerExit(Registry& screens);
void registerHelp(Registry& screens);
void registerLogin(Registry& screens);
void registerParameters(Registry& screens);
void registerUsers(Registry& screens);

// Calls each of the seven functions declared above once. A further group of windows needs its
// declaration and also a call here, or its screens never reach the registry through this function.
inline void registerScreens(Registry& screens)
{
    registerAbout(screens);
    registerCompanyTitle(screens);
    registerExit(screens);
    registerHelp(screens);
    registerLogin(screens);
    registerParameters(screens);
    registerUsers(screens);
}

} // namespace semox::shell
