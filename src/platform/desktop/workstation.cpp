/*
 * Answers the same questions about the workstation twice, with one set of functions compiled on
 * Windows and another elsewhere. The functions share no state, and an answer the system cannot
 * give comes back as nullopt or an empty string, not as an exception.
 */
#include "platform/desktop/workstation.h"

#ifdef Q_OS_WIN
#include <QStandardPaths>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace semox {

#ifdef Q_OS_WIN

QString serialPortName(int number)
{
    return QString("COM%1").arg(number);
}

QStringList screenFaces()
{
    return {"Microsoft JhengHei UI", "微軟正黑體", "Noto Sans CJK TC"};
}

std::optional<QString> disketteFolder()
{
    const wchar_t* root = L"A:\\";
    // A drive of another type, or no drive, ends here without the disk being touched.
    if (GetDriveTypeW(root) != DRIVE_REMOVABLE)
        return std::nullopt;
    // An empty drive would otherwise ask the user to insert a disk.
    DWORD before = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &before);
    const bool ready = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    SetThreadErrorMode(before, nullptr);
    return ready ? std::optional<QString>("A:\\") : std::nullopt;
}

std::optional<QString> recordedFolder()
{
    wchar_t folder[MAX_PATH * 4];
    // In bytes, as RegGetValueW counts; a recorded path too long for the buffer makes the call
    // fail and counts as none.
    DWORD size = sizeof folder;
    const LSTATUS status =
        RegGetValueW(HKEY_LOCAL_MACHINE, recordKey, recordValue, RRF_RT_REG_SZ, nullptr, folder, &size);
    if (status != ERROR_SUCCESS || folder[0] == 0)
        return std::nullopt;
    return QString::fromWCharArray(folder);
}

QString userAccountName()
{
    wchar_t name[256 + 1];
    // In characters, unlike the byte count that the registry call takes.
    DWORD size = std::size(name);
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

QString logFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/semox/semox.log";
}

#else

QString serialPortName(int number)
{
    // Linux counts from 0, so port 1 is ttyS0.
    return QString("ttyS%1").arg(number - 1);
}

QStringList screenFaces()
{
    return {"Noto Sans CJK TC"};
}

std::optional<QString> disketteFolder()
{
    return std::nullopt;
}

std::optional<QString> recordedFolder()
{
    return std::nullopt;
}

QString userAccountName()
{
    // The entry belongs to the C library and a later lookup may overwrite it, so the name is
    // copied out at once.
    const passwd* account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

QString logFile()
{
    return {};
}

#endif

} // namespace semox
