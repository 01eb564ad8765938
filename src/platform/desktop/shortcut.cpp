#include "platform/desktop/shortcut.h"

#include "platform/files/atomic_file.h"
#include "platform/values/failure.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace semox {
namespace {

#ifdef Q_OS_WIN

const QString extension = ".lnk";

// The values travel in the environment, so none can change the command.
void write(const QString& path, const Shortcut& shortcut)
{
    QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
    values.insert("LINK_PATH", QDir::toNativeSeparators(path));
    values.insert("LINK_TARGET", shortcut.target);
    values.insert("LINK_ICON", shortcut.icon.isEmpty() ? shortcut.target : shortcut.icon);
    values.insert("LINK_FOLDER", shortcut.workingFolder);
    values.insert("LINK_TEXT", shortcut.description);
    QProcess shell;
    shell.setProcessEnvironment(values);
    shell.start("powershell", {"-NoProfile", "-Command",
                               "$l = (New-Object -ComObject WScript.Shell).CreateShortcut($env:LINK_PATH);"
                               "$l.TargetPath = $env:LINK_TARGET; $l.IconLocation = $env:LINK_ICON;"
                               "$l.WorkingDirectory = $env:LINK_FOLDER; $l.Description = $env:LINK_TEXT;"
                               "$l.WindowStyle = 3; $l.Hotkey = 'CTRL+SHIFT+F'; $l.Save()"});
    if (!shell.waitForFinished() || shell.exitCode() != 0)
        throw Failure("無法建立捷徑 " + QDir::toNativeSeparators(path));
}

#else

const QString extension = ".desktop";

QString entryLine(const QString& key, QString value)
{
    return key + '=' + value.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r") + '\n';
}

QString quotedProgram(QString path)
{
    static const QRegularExpression special(R"((["`$\\]))");
    return '"' + path.replace(special, R"(\\1)").replace('%', "%%") + '"';
}

void write(const QString& path, const Shortcut& shortcut)
{
    const QString entry = "[Desktop Entry]\nType=Application\n" + entryLine("Name", shortcut.name) +
                          entryLine("Comment", shortcut.description) +
                          entryLine("Exec", quotedProgram(shortcut.target)) +
                          entryLine("Icon", shortcut.icon) + entryLine("Path", shortcut.workingFolder);
    replaceFile(path, entry.toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

#endif

} // namespace

QString makeShortcut(const Shortcut& shortcut)
{
    static const QRegularExpression unfit(R"([/\\:]|^\s*$)");
    if (shortcut.name.contains(unfit))
        throw Failure("捷徑名稱不可空白,也不可含有路徑:" + shortcut.name);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    makeFolder(desktop);
    const QString path = QDir(desktop).filePath(shortcut.name.trimmed() + extension);
    write(path, shortcut);
    return path;
}

} // namespace semox
