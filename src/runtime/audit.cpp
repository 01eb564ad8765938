/*
 * Writes one row of the audit log for each entry, unless the flags switch the log off. insertlog
 * first has the file made if it is missing, then collects date, user and workstation from the
 * session and the system and inserts them through a Store opened for that row. Building and
 * writing share one catalogue, so both use the same table layout.
 */
#include "runtime/audit.h"

#include "platform/desktop/workstation.h"
#include "platform/store/builder.h"

#include <QLockFile>
#include <QSysInfo>

namespace semox {
namespace {

QString commandCaption(const QString& command)
{
    static const QHash<QString, QString> captions{
        {"NEWBTN", "新增"},  {"SEABTN", "查詢"},   {"EDITBTN", "修改"}, {"DELBTN", "刪除"},
        {"SAVEBTN", "存檔"}, {"ABORTBTN", "放棄"}, {"PRNBTN", "列印"},  {"SHOWBTN", "調整"},
    };
    // Matches without regard to case or surrounding blanks: newbtn gives 新增. An unknown command is
    // returned as it came.
    return captions.value(command.trimmed().toUpper(), command);
}

// Workstations take turns, or the second to find no log would replace the first one's.
void createIfMissing(const QString& path)
{
    if (QFile::exists(path))
        return;
    QLockFile turn(path + ".lck");
    turn.lock(); // where the folder refuses this, building says why
    // Asked again under the lock, as another workstation may have built the file while this one
    // waited.
    if (!QFile::exists(path))
        buildDatabase(path, auditCatalogue());
}

} // namespace

const Catalogue& auditCatalogue()
{
    static const TableDef log{
        .name = "sysvqlog",
        .fields = {Field::date("datadate"), Field::text("sysname", 20), Field::text("tradeno", 20),
                   Field::text("starttime", 15), Field::text("cmdname", 15), Field::text("hostid", 20),
                   Field::text("osuser", 20), Field::text("dbuser", 20), Field::text("okmark", 15),
                   Field::text("transnote", 20)},
    };
    static const Catalogue catalogue({DatabaseDef{.name = log.name, .tables = {log}}});
    return catalogue;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString systemUser()
{
    // A variable that is set but empty is passed over, so USER can still answer after USERNAME.
    for (const char* variable : {"USERNAME", "USER"})
        if (const QString named = qEnvironmentVariable(variable); !named.isEmpty())
            return named;
    return userAccountName();
}

void insertlog(const Session& session, const AuditEntry& entry)
{
    if (session.flags().auditOff())
        return;
    const QString path = session.installation().auditFile();
    createIfMissing(path);
    // The date is the session's, while the time comes from the system clock.
    const Assignments row{
        {"datadate", session.today()},
        {"sysname", entry.sysname},
        {"tradeno", entry.tradeno},
        {"starttime", QTime::currentTime().toString("HH:mm:ss")},
        {"cmdname", commandCaption(entry.cmdname)},
        {"hostid", computerName()},
        {"osuser", systemUser()},
        {"dbuser", session.user()},
        {"okmark", entry.okmark},
        {"transnote", entry.transnote},
    };
    Store(path, auditCatalogue()).insert("sysvqlog", row);
}

void Crtvqlog(const Installation& installation)
{
    // Builds without asking whether a file exists, unlike insertlog.
    buildDatabase(installation.auditFile(), auditCatalogue());
}

} // namespace semox
