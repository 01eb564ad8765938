// The windows of login, rights and parameters.
#pragma once

#include "classlib/kit.h"

namespace semox::shell {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::shell
