// What work costs the thread that does it, for the tests that bound a runaway or compare the same work on
// a small and a large file. It counts processor time, not the wall clock: on a busy machine work waits
// longer for its turn but costs no more, so no load decides such a test. How quick the program is, is
// measured by tools/bench.
#pragma once

#include "support/system.h"

#include <functional>
#include <limits>

namespace semox {

// Used as a QElapsedTimer is, and counts from its making.
class ProcessorTimer {
public:
    ProcessorTimer() { start(); }

    void start() { start_ = threadProcessorTime(); }
    // In milliseconds, as each of these.
    qint64 restart()
    {
        const qint64 before = start_;
        start();
        return (start_ - before) / 1'000'000;
    }
    qint64 elapsed() const { return nsecsElapsed() / 1'000'000; }
    qint64 nsecsElapsed() const { return threadProcessorTime() - start_; }

private:
    qint64 start_ = 0;
};

// In nanoseconds, the least of some tries, so that a first fetch into the file cache does not count.
inline qint64 quickest(const std::function<void()>& work, int tries = 5)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < tries; ++attempt) {
        const ProcessorTimer timer;
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace semox
