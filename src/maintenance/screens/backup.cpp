// The backup of the data folder, and its restoration.

#include "maintenance/rules/backup.h"

#include "classlib/version_check.h"
#include "classlib/workspace.h"
#include "maintenance/screens/path_fields.h"
#include "maintenance/screens/screens.h"
#include "platform/desktop/file_dialogs.h"
#include "runtime/ui/progress.h"

namespace semox::maintenance {

namespace {

// `name` ties the button to its field, and it is also the name under which copyDialog reads the
// path.
Row folderRow(const QString& caption, const QString& name, const QString& ownFolder)
{
    const auto choose = [] { return chooseFolder("請選擇一磁碟目錄", session().installation().folder()); };
    return {pathField(caption, name, ownFolder), browseButton(name, choose)};
}

// The rows in `folders` must name their fields "source" and "target", since the confirm step reads
// just these. Nothing is copied unless the clerk answers yes.
Dialog copyDialog(const QString& caption, const Form& folders, void (*copy)(Screen&, const Folders&))
{
    return {
        .caption = caption,
        .modal = true,
        .body = Column{Group{"注意", label("1.執行本功能,系統必需於專用狀況下\n"
                                           "2.請確認無其他使用者，以免造成資料的流失")},
                       folders},
        .confirm =
            [copy](Screen& screen) {
                if (ask("Y請確定其他人員已離開系統，以免造成資料的流失"))
                    copy(screen, {screen.value("source").text(), screen.value("target").text()});
            },
    };
}

void backUpNow(Screen&, const Folders& folders)
{
    backUp(session(), folders, watched("資料備份中,請稍後!"));
    msgbox("S 資料庫備份完成，請重新進入系統");
}

// The screen that runs the restore is necessarily open, so it is left out of the search for other
// screens.
void restoreNow(Screen& screen, const Folders& folders)
{
    // An open screen would save what it had read before over the restored rows.
    if (std::ranges::any_of(openScreens(), [&](const Screen* other) { return other != &screen; }))
        throw Refusal(restoreRefused(folders).coded() + "\n請先關閉本工作站的其他作業畫面");
    restore(session(), folders, watched("資料還原中,請稍後!"));
    msgbox("W 資料庫還原成功，請重新進入系統");
    // The check runs only if the settings say that it is due. When it does not succeed, exit()
    // tells the event loop to end, but still returns here first.
    if (isVersionCheckDue(session().settings()) && !runVersionCheck(&screen))
        QCoreApplication::exit();
}

Dialog pbackup()
{
    return copyDialog("資料庫備份",
                      {folderRow("資料庫來源", "source", "data"), folderRow("資料存放目錄", "target", "bak")},
                      backUpNow);
}

// The same dialog as the backup with the folders changed round: it starts with "bak" as the source
// and "data" as the target.
Dialog preduce()
{
    return copyDialog(
        "資料庫還原",
        {folderRow("資料存放目錄", "source", "bak"), folderRow("資料還原目錄", "target", "data")},
        restoreNow);
}

} // namespace

void registerBackup(Registry& screens)
{
    screens.add("pbackup", pbackup);
    screens.add("preduce", preduce);
}

} // namespace semox::maintenance
