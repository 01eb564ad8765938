// Interrupts a script that has been running for too long.
#pragma once

#include <QJSEngine>
#include <QSemaphore>
#include <atomic>
#include <thread>

namespace semox {

// It looks every few milliseconds whether the script itself is running, so pausing it costs next to nothing.
class Watchdog {
public:
    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : engine_(engine), thread_([this, limit] { watch(limit); })
    {
    }

    ~Watchdog()
    {
        finished_.release();
        thread_.join();
        engine_.setInterrupted(false);
    }

    void setPaused(bool paused) { paused_ = paused; }

private:
    void watch(std::chrono::milliseconds left)
    {
        constexpr std::chrono::milliseconds tick(10);
        while (left.count() > 0) {
            if (finished_.tryAcquire(1, tick))
                return;
            if (!paused_)
                left -= tick;
        }
        engine_.setInterrupted(true);
    }

    QJSEngine& engine_;
    std::atomic<bool> paused_ = false;
    QSemaphore finished_;
    std::thread thread_;
};

} // namespace semox
