// The windows of withholding and filing.
#pragma once

#include "classlib/kit.h"

namespace semox::tax {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::tax
