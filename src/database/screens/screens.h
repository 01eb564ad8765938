// The windows of database maintenance.
#pragma once

#include "classlib/kit.h"

namespace semox::database {

void registerScreens(Registry& screens);

} // namespace semox::database
