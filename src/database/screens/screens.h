// The windows of database maintenance.
#pragma once

#include "classlib/kit.h"

namespace semox::database {

inline void registerScreens([[maybe_unused]] Registry& screens) {}

} // namespace semox::database
