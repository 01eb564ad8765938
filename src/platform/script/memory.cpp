#include "platform/script/memory.h"

#ifdef Q_OS_WIN
// So that the function is taken from kernel32 and needs no library of its own.
#define PSAPI_VERSION 2
#include <windows.h>

#include <map>
#include <mutex>
#include <psapi.h>

namespace {

bool inMemory(const char* page)
{
    PSAPI_WORKING_SET_EX_INFORMATION info{};
    info.VirtualAddress = const_cast<char*>(page);
    return QueryWorkingSetEx(GetCurrentProcess(), &info, sizeof(info)) && info.VirtualAttributes.Valid;
}

// The bytes of a stack's pages from the deepest that is in memory up to its top. A thread touches every page
// on its way down, since the compiler probes each page of a large frame, so a search halving the range
// finds it with a dozen questions, where asking for every page took Wine 4 ms a stack. A stack only grows,
// so the deepest page found is kept, and two questions mostly tell that the stack has not grown since.
qint64 stackInUse(const void* reservation, const char* base, qint64 size, qint64 pageSize)
{
    static std::mutex mutex;
    static std::map<const void*, const char*> deepest;
    const std::lock_guard lock(mutex);
    const char*& known = deepest[reservation];
    qint64 low = 0;
    qint64 high = size / pageSize; // the first page known to be in use, or the end
    if (known >= base && known < base + size && inMemory(known)) {
        high = (known - base) / pageSize;
        if (high == 0 || !inMemory(known - pageSize))
            return size - high * pageSize;
    }
    while (low < high) {
        const qint64 middle = (low + high) / 2;
        if (inMemory(base + middle * pageSize))
            high = middle;
        else
            low = middle + 1;
    }
    known = base + high * pageSize;
    return size - high * pageSize;
}

} // namespace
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

PrivateMemory privateMemory()
{
    PrivateMemory memory;
#ifdef Q_OS_WIN
    // What is committed and belongs to no file: Windows' own count of private memory. The counters that
    // GetProcessMemoryInfo gives are Wine's under Wine, which count the libraries as private memory, since
    // it reads them in rather than mapping them.
    // A thread's stack is the one reservation that holds a guard page, below the pages in use. Windows
    // commits a stack page by page as the thread reaches down into it, where Wine commits all of it when the
    // thread starts: 8 MB for each of the threads that Qt starts for its image work. So a stack counts from
    // the deepest page that its thread has reached up to its top, as Windows would have committed it.
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const qint64 pageSize = system.dwPageSize;
    const void* stack = nullptr;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_COMMIT || region.Type != MEM_PRIVATE)
            continue;
        if (region.Protect & PAGE_GUARD)
            stack = region.AllocationBase;
        const auto size = qint64(region.RegionSize);
        memory.committed += size;
        memory.taken += region.AllocationBase == stack && region.Protect == PAGE_READWRITE
                            ? stackInUse(stack, static_cast<const char*>(region.BaseAddress), size, pageSize)
                            : size;
    }
    return memory;
#else
    // The resident pages of no file, and those of them that are swapped out; both in kilobytes.
    QFile status("/proc/self/status");
    if (!status.open(QFile::ReadOnly))
        return memory;
    qint64 kilobytes = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:") || line.startsWith("VmSwap:"))
            kilobytes += line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toLongLong();
    memory.taken = memory.committed = kilobytes * 1024;
    return memory;
#endif
}

qint64 privateProcessMemory()
{
    return privateMemory().taken;
}

} // namespace semox
