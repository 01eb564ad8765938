// The query window of a change document.
#pragma once

#include "payroll/screens/change_frame.h"

namespace semox::payroll {

// It returns the number that it has found. When it returns none, its field "tradeno" holds what was typed.
Dialog queryWindow(const ChangeFrame& frame);

} // namespace semox::payroll
