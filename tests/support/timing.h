// How long work takes when the machine lets it run.
#pragma once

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

} // namespace semox
