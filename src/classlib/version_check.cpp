#include "classlib/version_check.h"

#include "classlib/registry.h"
#include "runtime/ui/notice.h"

namespace semox {

bool isVersionCheckDue(const Settings& settings)
{
    return !settings.flags.skipsVersionCheck() && settings.savedVersion != programVersion;
}

bool runVersionCheck(Screen* opener)
{
    if (!ask("Y請確認已先作備份及所有使用者已離線,是否繼續")) {
        msgbox("S請重新確認後再執行本系統!");
        return false;
    }
    // Nobody has shown the right to maintenance, so with login on it only updates the structure.
    const auto maintenance =
        registry().create("autondx", {.values = {{"fixed", session().flags().loginOn()}}, .opener = opener});
    showModally(*maintenance, frontWindow());
    if (maintenance->result()) {
        Settings settings = session().settings();
        settings.savedVersion = programVersion;
        session().saveSettings(settings);
        msgbox("S版本已更新為" + programVersion);
    }
    return true;
}

} // namespace semox
