/*
 * Takes the program from its arguments to an exit code. startProgram() settles the folder, and
 * runProgram() opens the session on it, prepares the screens and then runs either the console or
 * the main window. The session is opened before the window and so outlives it.
 */
#include "shell/start_up.h"

#include "classlib/version_check.h"
#include "database/databases.h"
#include "platform/desktop/workstation.h"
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
    // The user's own colour can't be read before the session exists, so messages until then use
    // the default.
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
        // Taken before the password window opens, so the time spent there doesn't count.
        const QTime loginTime = QTime::currentTime();
        if (session.flags().loginOn() && !window.openModally("getpass"))
            return;
        window.openHome(loginTime);
        window.waitUntilLeft();
    });
    return ran ? 0 : 1;
}

std::optional<QString> programFolder(const QStringList& arguments)
{
    if (arguments.size() > 1 && !arguments[1].isEmpty())
        return arguments[1];
    return recordedFolder();
}

int startProgram(const QStringList& arguments)
{
    const std::optional<QString> folder = programFolder(arguments);
    if (!folder) {
        look::apply(Settings::defaultFormColour);
        msgbox("W找不到本工作站的共用資料夾,系統無法啟動。\n請重新執行安裝程式並選定共用資料夾");
        return 1;
    }
    return runProgram(*folder);
}

} // namespace semox::shell
