// Interrupts a script that has been running for too long or takes too much memory.
#pragma once

#include "platform/script/memory.h"

#include <QJSEngine>
#include <QSemaphore>
#include <atomic>
#include <thread>

namespace semox {

// It looks every few milliseconds whether the script itself is running, so pausing it costs next to nothing.
// While the script runs it also watches how much the process has grown since the run began: the engine
// has no limit of its own, and a script that fills an array in a loop would otherwise take all there is.
class Watchdog {
public:
    enum class Stop { None, Time, Memory };

    // Generous for any site program, small beside a workstation's memory.
    static constexpr qint64 mostGrowth = qint64(1) << 30;

    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit, qint64 growth = mostGrowth)
        : engine_(engine), start_(processMemory()), growth_(growth), thread_([this, limit] { watch(limit); })
    {
    }

    ~Watchdog()
    {
        finished_.release();
        thread_.join();
        engine_.setInterrupted(false);
    }

    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    Stop stopped() const { return stopped_; }

private:
    void watch(std::chrono::milliseconds left)
    {
        constexpr std::chrono::milliseconds tick(10);
        while (left.count() > 0) {
            if (finished_.tryAcquire(1, tick))
                return;
            if (paused_)
                continue;
            left -= tick;
            if (start_ > 0 && processMemory() - start_ > growth_)
                return stop(Stop::Memory);
        }
        stop(Stop::Time);
    }

    void stop(Stop why)
    {
        stopped_ = why;
        engine_.setInterrupted(true);
    }

    QJSEngine& engine_;
    const qint64 start_;
    const qint64 growth_;
    std::atomic<bool> paused_ = false;
    std::atomic<Stop> stopped_ = Stop::None;
    QSemaphore finished_;
    std::thread thread_;
};

// Script code can also run where C++ asks a value of the script for its text or its properties, since a
// script may give them its own functions; such a moment counts as the script's time.
class ScriptRunning {
public:
    ScriptRunning() : watchdog_(innermost), wasPaused_(watchdog_ && watchdog_->isPaused())
    {
        if (watchdog_)
            watchdog_->setPaused(false);
    }
    ~ScriptRunning()
    {
        if (watchdog_)
            watchdog_->setPaused(wasPaused_);
    }
    ScriptRunning(const ScriptRunning&) = delete;
    ScriptRunning& operator=(const ScriptRunning&) = delete;

    // The watchdog of the run or call that the thread is in, if any.
    static inline thread_local Watchdog* innermost = nullptr;

private:
    Watchdog* watchdog_;
    bool wasPaused_;
};

} // namespace semox
