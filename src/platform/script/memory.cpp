#include "platform/script/memory.h"

#ifdef Q_OS_WIN
// So that the function is taken from kernel32 and needs no library of its own.
#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h>
#else
#include <QFile>
#include <sys/resource.h>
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

qint64 peakProcessMemory()
{
#ifdef Q_OS_WIN
    // The peak working set, the counterpart of the largest resident size.
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return qint64(counters.PeakWorkingSetSize);
#else
    rusage self{};
    if (getrusage(RUSAGE_SELF, &self) != 0)
        return 0;
    return qint64(self.ru_maxrss) * 1024; // in kilobytes on Linux
#endif
}

qint64 privateProcessMemory()
{
#ifdef Q_OS_WIN
    // What is committed and belongs to no file: Windows' own count of private memory. The counters that
    // GetProcessMemoryInfo gives are Wine's under Wine, which count the libraries as private memory, since
    // it reads them in rather than mapping them.
    qint64 committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += qint64(region.RegionSize);
    return committed;
#else
    // The resident pages of no file, and those of them that are swapped out; both in kilobytes.
    QFile status("/proc/self/status");
    if (!status.open(QFile::ReadOnly))
        return 0;
    qint64 kilobytes = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:") || line.startsWith("VmSwap:"))
            kilobytes += line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toLongLong();
    return kilobytes * 1024;
#endif
}

} // namespace semox
