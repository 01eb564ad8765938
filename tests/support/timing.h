// How long work takes when the machine lets it run.
#pragma once

#include "support/system.h"

#include <QElapsedTimer>
#include <functional>
#include <limits>

namespace semox {

// In nanoseconds, the best of some tries, so that a busy moment does not decide.
inline qint64 quickest(const std::function<void()>& work, int tries = 5)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < tries; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

// A limit in milliseconds, set for the program running natively. The sanitizers make every step many
// times slower, so there a limit only catches what hangs; under Wine the same work takes up to about
// twice as long, for reasons of the emulation, so there it catches what hangs or slows down grossly.
inline qint64 withinMilliseconds(qint64 limit)
{
#if defined(__SANITIZE_ADDRESS__)
    return limit * 100;
#else
    return underWine() ? limit * 5 : limit;
#endif
}

} // namespace semox
