// The shifts that an employee can be given.
#pragma once

#include "platform/store/store.h"

namespace semox::masters {

// Each shift's code, and its times as one text.
Table shiftTimes(Store& store);

} // namespace semox::masters
