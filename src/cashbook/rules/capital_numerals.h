// An amount in the capital numerals of financial documents, which cannot be altered.
#pragma once

#include "platform/values/decimal.h"

namespace semox::cashbook {

// In whole units, and never with 零: 1005 is 壹仟伍圓整.
QString capprice(Decimal amount);

} // namespace semox::cashbook
