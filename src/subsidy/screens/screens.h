// The windows of applications, payouts and allocations.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::subsidy
