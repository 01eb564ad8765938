/*
 * Puts a shortcut to a program on the user's desktop. After checking the name, makeShortcut builds
 * the path with the platform's extension and calls write, which exists twice: on Windows it fills
 * in a shell link through COM, elsewhere it composes the text of a desktop entry. Both hand the
 * finished content to replaceFile.
 */
#include "platform/desktop/shortcut.h"

#include "platform/files/atomic_file.h"
#include "platform/values/failure.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#endif

namespace semox {
namespace {

#ifdef Q_OS_WIN

const QString extension = ".lnk";

std::wstring wide(const QString& text)
{
    return QDir::toNativeSeparators(text).toStdWString();
}

// Through the shell's own link object, which writes the file as Explorer does.
void write(const QString& path, const Shortcut& shortcut)
{
    // Always throws, so the code after a failed step can rely on its pointer being set. The
    // message names the final path, not the draft.
    const auto refuse = [&] { throw Failure("無法建立捷徑 " + QDir::toNativeSeparators(path)); };
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Only a successful start of COM may be undone, and that includes the case where the thread
    // had already started it the same way. The guards run in reverse order, so both interfaces are
    // released before COM is left.
    const auto leaveCom = qScopeGuard([com] {
        if (SUCCEEDED(com))
            CoUninitialize();
    });
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        refuse();
    const auto releaseLink = qScopeGuard([link] { link->Release(); });
    const QString icon = shortcut.icon.isEmpty() ? shortcut.target : shortcut.icon;
    // The key goes in the low byte and the modifiers in the high byte.
    constexpr WORD controlShiftF = MAKEWORD('F', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    // The description is cut to leave room for the terminating null.
    if (FAILED(link->SetPath(wide(shortcut.target).c_str())) ||
        FAILED(link->SetIconLocation(wide(icon).c_str(), 0)) ||
        FAILED(link->SetWorkingDirectory(wide(shortcut.workingFolder).c_str())) ||
        FAILED(link->SetDescription(shortcut.description.left(INFOTIPSIZE - 1).toStdWString().c_str())) ||
        FAILED(link->SetShowCmd(SW_SHOWMAXIMIZED)) || FAILED(link->SetHotkey(controlShiftF)))
        refuse();
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        refuse();
    const auto releaseFile = qScopeGuard([file] { file->Release(); });
    replaceFile(path, [&](const QString& draft) {
        if (FAILED(file->Save(wide(draft).c_str(), TRUE)))
            refuse();
    });
}

#else

const QString extension = ".desktop";

// Backslashes are doubled first; done last, that would also double the ones added for line breaks.
// With line breaks escaped, a value stays on its own line and cannot add another key.
QString entryLine(const QString& key, QString value)
{
    return key + '=' + value.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r") + '\n';
}

// Inside the quotes a double quote, backtick, dollar or backslash needs a backslash before it, and
// a percent sign is doubled because it would otherwise start a field code. The entry's own
// escaping follows in entryLine: a$b becomes a\$b here and a\\$b in the file.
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
    // Adds the owner's right to execute and keeps the others, since many desktops start only
    // entries marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

#endif

} // namespace

QString makeShortcut(const Shortcut& shortcut)
{
    // Matches a slash, backslash or colon anywhere, or a name of nothing but blanks. "A/B" is
    // refused, while " Pay " passes and is trimmed for the file's name below.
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
