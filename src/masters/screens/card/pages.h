// The pages of the employee card, and the windows that only they open.
#pragma once

#include "masters/rules/employee.h"
#include "masters/screens/employee_fields.h"

namespace semox::masters {

Item basicsPage();
Item paySettingsPage();
Item payItemsPage();
Item detailsPage();
Item previousJobsPage();
Item familyPage();
Item trainingPage();
Item remarksPage();
Item attachmentsPage();

Dialog salidno();
Dialog salidmk();
Dialog getstur();
Dialog getsawk();

// A number of days, with the installation's decimals (cDaypic).
inline Input dayCount(QString caption, QString field)
{
    return number(std::move(caption), std::move(field))
        .decimals(installedOptions().dayDecimals())
        .shownWidth(9);
}

} // namespace semox::masters
