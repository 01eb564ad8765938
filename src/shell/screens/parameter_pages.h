// The one table of the system's options: the seven pages, on which each field names its flag position.
#pragma once

#include "classlib/layout.h"

namespace semox::shell::parameters {

// The options that the save itself looks at.
constexpr FlagPosition overtimeSplit{2, 64};
constexpr FlagPosition firstYearReminder{2, 81};
constexpr FlagPosition daysOfYear{1, 396, 3};

// The screen's values that are no flags.
inline const QString tempFolder = "tempFolder";
inline const QString formColour = "formColour";
inline const QString specialLeaveCounts = "specialLeaveCounts"; // "是" was chosen in this visit
inline const QString slipFormatInHand = "slipFormatInHand";     // chosen since the cursor entered the group

Item pages();

} // namespace semox::shell::parameters
