// The windows of login, rights and parameters.
#pragma once

#include "classlib/kit.h"

namespace semox::shell {

void registerExit(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerExit(screens);
}

} // namespace semox::shell
