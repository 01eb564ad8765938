// The windows of the employee reports and the mailing labels.
#pragma once

#include "classlib/kit.h"

namespace semox::reports {

void registerEmployeeLists(Registry& screens);
void registerSkills(Registry& screens);
void registerPartialMonth(Registry& screens);
void registerLabels(Registry& screens);

inline void registerScreens(Registry& screens)
{
    registerEmployeeLists(screens);
    registerSkills(screens);
    registerPartialMonth(screens);
    registerLabels(screens);
}

// Behind a condition that may stay empty.
inline const QString blankMeansAll = "(空白表示全部)";

} // namespace semox::reports
