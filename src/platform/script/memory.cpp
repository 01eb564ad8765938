#include "platform/script/watchdog.h"

#ifdef Q_OS_WIN
// So that the function is taken from kernel32 and needs no library of its own.
#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h>
#else
#include <QFile>
#include <unistd.h>
#endif

namespace semox {

qint64 processMemory()
{
#ifdef Q_OS_WIN
    // The commit charge: the private memory that the process has taken, resident or not.
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return qint64(counters.PagefileUsage);
#else
    // The second figure is the resident size, in pages.
    QFile statm("/proc/self/statm");
    if (!statm.open(QFile::ReadOnly))
        return 0;
    const QList<QByteArray> figures = statm.readAll().split(' ');
    return figures.size() > 1 ? figures[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
#endif
}

} // namespace semox
