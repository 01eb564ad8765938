#include "shell/all_screens.h"

#include "cashbook/screens/screens.h"
#include "classlib/library/library.h"
#include "classlib/site/adjustments.h"
#include "database/screens/screens.h"
#include "maintenance/screens/screens.h"
#include "masters/screens/screens.h"
#include "payroll/screens/screens.h"
#include "reports/screens/screens.h"
#include "runtime/ui/site_program.h"
#include "shell/screens/screens.h"
#include "subsidy/screens/screens.h"
#include "tax/screens/screens.h"

namespace semox::shell {

void registerAllScreens()
{
    Registry& screens = registry();
    extendLibrary(addScreenQuestions);
    registerAdjustments(screens);
    database::registerScreens(screens);
    masters::registerScreens(screens);
    cashbook::registerScreens(screens);
    subsidy::registerScreens(screens);
    tax::registerScreens(screens);
    payroll::registerScreens(screens);
    reports::registerScreens(screens);
    maintenance::registerScreens(screens);
    shell::registerScreens(screens);
}

} // namespace semox::shell
