// The three databases that the data file holds.
#pragma once

#include "platform/store/catalogue.h"

namespace semox {

// Each gives one database's tables and views, in the order in which they are created.
DatabaseDef indexsa(); // SA: employees, pay settings and withholding
DatabaseDef indexoi(); // OI: the cash book
DatabaseDef indexse(); // SE: the committee's own records

// SA, OI and SE together.
const Catalogue& catalogue();

} // namespace semox
