// Brings the data to the structure of this version of the program: at start-up, and after a restore.
#pragma once

#include "classlib/screen.h"

namespace semox {

// The settings name no version or another one, and do not switch the check off.
bool isVersionCheckDue(const Settings& settings);

// Asks, opens the maintenance screen and then stores the version, unless an update was refused or failed.
// False when the user declines, after which the program should end. The screen that asks for the check
// may stay open meanwhile.
bool runVersionCheck(Screen* opener = nullptr);

} // namespace semox
