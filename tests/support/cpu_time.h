// The CPU time that the calling thread has spent, which a busy machine does not lengthen as it does the wall
// time: what a guard against a runaway can bound.
#pragma once

#include <QtGlobal>
#include <ctime>

namespace semox {

inline qint64 threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace semox
