#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/vfs.h>
#endif

namespace semox {
namespace {

// Windows finds a file in any letter case, so a name in other letters is the same file.
constexpr Qt::CaseSensitivity letterCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

#ifdef Q_OS_WIN
// What Windows makes of a name before it looks for the file: a stream of it is the file, a single trailing
// dot goes, and from the last name all trailing dots and spaces.
QString asWindowsTakesIt(const QString& path)
{
    QStringList names = QString(path).replace('\\', '/').split('/');
    for (int at = 0; at < names.size(); ++at) {
        QString& name = names[at];
        const bool drive = at == 0 && name.size() == 2 && name[1] == ':';
        if (const int colon = name.indexOf(':'); colon >= 0 && !drive)
            name.truncate(colon);
        if (name == "." || name == ".." || name.isEmpty() || drive)
            continue;
        if (at + 1 == names.size()) {
            while (name.endsWith('.') || name.endsWith(' '))
                name.chop(1);
        } else if (name.endsWith('.') && !name.endsWith(".."))
            name.chop(1);
    }
    return names.join('/');
}

// The long names of a path that exists, where it was given by short ones.
QString withLongNames(const QString& path)
{
    const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
    std::wstring found(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetLongPathNameW(given.c_str(), found.data(), DWORD(found.size()));
        if (length == 0)
            return path;
        if (length < found.size())
            return QDir::fromNativeSeparators(QString::fromWCharArray(found.data(), int(length)));
        found.resize(length);
    }
}
#else
QString asWindowsTakesIt(const QString& path)
{
    return path;
}

QString withLongNames(const QString& path)
{
    return path;
}
#endif

} // namespace

QString resolvedPath(const QString& path)
{
    QString existing =
        QDir::cleanPath(QFileInfo(asWindowsTakesIt(QString(path).replace('\\', '/'))).absoluteFilePath());
    QStringList rest;
    for (;;) {
        const QFileInfo here(existing);
        if (here.exists())
            return QDir::cleanPath((QStringList{withLongNames(here.canonicalFilePath())} + rest).join('/'));
        if (here.isSymLink())
            return {};
        const QString above = here.absolutePath();
        if (above == existing || here.fileName().isEmpty())
            return {};
        rest.prepend(here.fileName());
        existing = above;
    }
}

bool isSamePath(const QString& one, const QString& other)
{
    const QString first = resolvedPath(one);
    return !first.isEmpty() && first.compare(resolvedPath(other), letterCase) == 0;
}

bool liesIn(const QString& path, const QString& folder)
{
    const QString inner = resolvedPath(path);
    QString outer = resolvedPath(folder);
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    if (!outer.endsWith('/'))
        outer += '/';
    return inner.compare(outer.chopped(1), letterCase) == 0 || inner.startsWith(outer, letterCase);
}

bool isOnFixedDisk(const QString& path)
{
    const QString existing = resolvedPath(path);
    if (existing.isEmpty())
        return false;
#ifdef Q_OS_WIN
    std::wstring volume(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(existing).utf16()),
                            volume.data(), DWORD(volume.size())))
        return false;
    const UINT kind = GetDriveTypeW(volume.c_str());
    return kind == DRIVE_FIXED || kind == DRIVE_RAMDISK;
#else
    QString here = existing;
    while (!QFileInfo::exists(here))
        here = QFileInfo(here).absolutePath();
    struct statfs found {};
    if (statfs(QFile::encodeName(here).constData(), &found) != 0)
        return false;
    // The file systems of shares, and those of user space, which may be one.
    constexpr std::array<decltype(found.f_type), 10> elsewhere{
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x5346414F, // AFS
        0x73757245, // Coda
        0x564C,     // NCP
        0x01021997, // 9P
        0x00C36400, // Ceph
        0x65735546, // FUSE
    };
    return std::ranges::find(elsewhere, found.f_type) == elsewhere.end();
#endif
}

bool hasControlCharacter(const QString& name)
{
    return std::ranges::any_of(name,
                               [](QChar character) { return character.category() == QChar::Other_Control; });
}

QString withControlsShown(const QString& name)
{
    QString shown;
    for (const QChar character : name)
        shown += character.category() == QChar::Other_Control
                     ? QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'))
                     : QString(character);
    return shown;
}

} // namespace semox
