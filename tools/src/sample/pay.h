// An employee's pay, in keeping with the sample's rate tables. The rates are invented, not the law's.
#pragma once

#include "platform/values/record.h"

namespace semox::sample {

inline constexpr auto withheldTaxItem = "203";

// laboinsu, healinsu and retlabor for a base salary.
Assignments insuredAmounts(int salary);
// The amounts of a card's standing pay items, by their codes.
Values standingPay(const Record& card);

} // namespace semox::sample
