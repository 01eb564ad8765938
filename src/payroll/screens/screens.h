// The windows of pay settings and change documents.
#pragma once

#include "classlib/kit.h"

namespace semox::payroll {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::payroll
