// The windows of employee reports and labels.
#pragma once

#include "classlib/kit.h"

namespace semox::reports {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::reports
