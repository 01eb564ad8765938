/*
 * Finds files in the folder that the workstations share, and fills that folder when it is new.
 * Names go through path(), which matches them to what is on disk whatever their letter case. setUp
 * writes the settings under a staged name first and renames them last, so isNew can tell a
 * finished set-up from one that broke off.
 */
#include "runtime/installation.h"

#include "platform/files/atomic_file.h"
#include "platform/files/paths.h"
#include "platform/store/builder.h"
#include "platform/store/new_file.h"
#include "runtime/settings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLockFile>

namespace semox {
namespace {

// The settings bear this name until all else is in place, which also marks a set-up that broke off.
const QString stagedSettings = "sysinit.new";

QString withSlashes(QString path)
{
    return path.replace('\\', '/');
}

QString entryOf(const QDir& folder, const QString& name)
{
    // The exact name wins, then the first that differs only in case. With neither, the wanted name
    // is used, so that a file yet to be made gets a path too.
    if (!folder.exists(name))
        for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return folder.filePath(entry);
    return folder.filePath(name);
}

QString plainName(const QString& name)
{
    if (name.contains('/') || name.contains('\\') || name.contains(':') || name.contains(".."))
        throw Refusal("W名稱不可含有 \\ / : 或 .. (" + name.trimmed() + ")");
    if (hasControlCharacter(name.trimmed()))
        throw Refusal("W名稱不可含有控制字元 (" + withControlsShown(name.trimmed()) + ")");
    return name.trimmed();
}

// Files that the site has put there already are kept.
void copyShippedFiles(const Installation& installation)
{
    const QDir shipped(Installation::shippedFolder());
    for (QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString source = files.next();
        const QString target = installation.path(shipped.relativeFilePath(source));
        // The shipped settings must not arrive under their final name here: isNew would be false
        // from then on, with the database perhaps still to be built.
        if (target == installation.settingsFile() || QFile::exists(target))
            continue;
        makeFolder(QFileInfo(target).path());
        replaceFile(target, readFile(source));
    }
}

} // namespace

Installation::Installation(const QString& folder)
    : folder_(QDir::cleanPath(QDir(withSlashes(folder)).absolutePath()))
{
}

QString Installation::path(const QString& relative) const
{
    const QString wanted = withSlashes(relative);
    if (QDir::isAbsolutePath(wanted))
        return wanted;
    QString found = folder_;
    for (const QString& name : wanted.split('/', Qt::SkipEmptyParts))
        found = entryOf(found, name);
    return QDir::cleanPath(found);
}

QString Installation::relative(const QString& path) const
{
    const QString clean = QDir::cleanPath(withSlashes(path));
    const QString inside = QDir(folder_).relativeFilePath(clean);
    // A path on another drive stays absolute, and one outside begins with "../"; a mere name such
    // as "..x" still counts as inside.
    const bool outside = QDir::isAbsolutePath(inside) || inside == ".." || inside.startsWith("../");
    return QDir::isRelativePath(clean) || outside ? path : inside;
}

QString Installation::layoutFile(const QString& name) const
{
    return path("rpt/" + plainName(name) + ".toml");
}

QString Installation::programFile(const QString& name) const
{
    return path("prg/" + plainName(name) + ".js");
}

bool Installation::isNew() const
{
    // A database with neither settings nor staged settings is no new installation, so setUp leaves
    // it alone.
    return !QFile::exists(settingsFile()) &&
           (!QFile::exists(dataFile()) || QFile::exists(path(stagedSettings)));
}

void Installation::setUp(const Catalogue& catalogue) const
{
    // The folder has to exist before the lock file can be made in it.
    makeFolder(folder_);
    QLockFile turn(path("sysinit.lck"));
    if (!turn.lock())
        throw Failure("無法寫入資料夾 " + QDir::toNativeSeparators(folder_) + "\n沒有存取權限或磁碟空間不足");
    if (!isNew())
        return; // another workstation was first

    Settings settings = readSettings(shippedFolder() + "/sysinit.ovl");
    settings.savedVersion = programVersion;
    writeSettings(path(stagedSettings), settings);
    copyShippedFiles(*this);
    makeFolder(path("data"));
    // After a set-up that broke off, a database already there is kept.
    if (!QFile::exists(dataFile()))
        buildDatabase(dataFile(), catalogue);
    // Comes last, as it makes isNew false. A true result counts as failure.
    if (moveIntoPlace(path(stagedSettings), settingsFile()))
        throw Failure("無法建立系統設定檔 " + QDir::toNativeSeparators(settingsFile()));
}

QString Installation::shippedFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/semox");
}

} // namespace semox
