#include "shell/start_up.h"

#include "classlib/version_check.h"
#include "database/databases.h"
#include "shell/all_screens.h"
#include "shell/console.h"
#include "shell/main_window.h"

namespace semox::shell {

void prepareScreens()
{
    look::apply(session().settings().formColour);
    session().whileLocked(sayFileLocked);
    registerAllScreens();
}

int runProgram(const QString& folder)
{
    look::apply(Settings::defaultFormColour);
    const bool ran = guarded([&] {
        const Session session(folder, catalogue());
        prepareScreens();
        if (runConsoleIfMarked())
            return;
        MainWindow window;
        window.showOnDisplay();
        if (isVersionCheckDue(session.settings()) && !runVersionCheck())
            return;
        const QTime loginTime = QTime::currentTime();
        if (session.flags().loginOn() && !window.openModally("getpass"))
            return;
        window.openHome(loginTime);
        window.waitUntilLeft();
    });
    return ran ? 0 : 1;
}

} // namespace semox::shell
