/*
 * Lets site programs make temporary names and shortcuts and write to the audit log.
 */
#include "platform/desktop/shortcut.h"
#include "runtime/audit.h"
#include "runtime/library/library.h"
#include "runtime/site_files.h"
#include "runtime/temporary.h"

namespace semox::library {

void addFiles(Script& script)
{
    // _xalias is the bare name that tempfile made last.
    script.set("_xalias", "");
    // The program gets the name as tempfile made it, while _xalias keeps the part after the last
    // slash until the next call.
    script.define("tempfile", [&script](QString kind) {
        const QString name = tempfile(session(), kind);
        script.set("_xalias", QFileInfo(name).fileName());
        return name;
    });
    script.define("genlnk", [](QString name, QString target, QString icon, QString folder) {
        // All four are checked before makeShortcut runs, so a refused one leaves no shortcut
        // behind.
        for (const QString& given : {name, target, icon, folder})
            refuseControlCharacters(given);
        return makeShortcut({name, target, icon, folder, systemTitle});
    });

    script.define("insertlog", [](QString system, QString key, QString command, QString mark, QString note) {
        insertlog(session(), {system, key, command, mark, note});
    });
}

} // namespace semox::library
