// Interrupts a script that has been running for too long or takes too much memory.
#pragma once

#include "platform/script/memory.h"

#include <QJSEngine>
#include <QSemaphore>
#include <atomic>
#include <thread>
#include <vector>

namespace semox {

// The time is the wall time of the whole run, the script's own and that of the library calls it makes,
// but not the clerk's: while a window that the script opened waits for an answer, the clock stands.
// While the script runs it also watches how much the process has grown since the run began: the engine
// has no limit of its own, and a script that fills an array in a loop would otherwise take all there is.
// What grows in one uninterruptible step asks beforehand whether it still fits (fits()).
class Watchdog {
public:
    enum class Stop { None, Time, Memory };

    // Generous for any site program, small beside a workstation's memory.
    static constexpr qint64 mostGrowth = qint64(1) << 30;

    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit, qint64 growth, Watchdog* outer)
        : engine_(engine), outer_(outer), start_(processMemory()), growth_(growth),
          thread_([this, limit] { watch(limit); })
    {
        running().push_back(this);
    }

    ~Watchdog()
    {
        std::erase(running(), this);
        finished_.release();
        thread_.join();
        // A run that an outer one made stays stopped with it.
        engine_.setInterrupted(outer_ && outer_->hasStopped());
    }

    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    Stop stopped() const { return stopped_; }
    Watchdog* outer() const { return outer_; }

    // True when this run or one that it runs within has been stopped.
    bool hasStopped() const { return stopped_ != Stop::None || (outer_ && outer_->hasStopped()); }

    // Whether the run may grow by so many bytes more; when not, it is stopped.
    bool fits(qint64 bytes)
    {
        if (bytes > room()) {
            stop(Stop::Memory);
            return false;
        }
        return true;
    }

    // By how many bytes the run may grow yet.
    qint64 room() const
    {
        const qint64 now = start_ > 0 ? processMemory() : 0;
        const qint64 left = now > 0 ? growth_ - (now - start_) : growth_;
        return outer_ ? std::min(left, outer_->room()) : left;
    }

    // Of every run on this thread, the outermost first.
    static std::vector<Watchdog*>& running();

private:
    void watch(std::chrono::milliseconds left)
    {
        constexpr std::chrono::milliseconds tick(10);
        using Clock = std::chrono::steady_clock;
        for (auto last = Clock::now(); left.count() > 0;) {
            if (finished_.tryAcquire(1, tick))
                return;
            const auto now = Clock::now();
            if (!paused_)
                left -= std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
            last = now;
            if (start_ > 0 && processMemory() - start_ > growth_)
                return stop(Stop::Memory);
        }
        stop(Stop::Time);
    }

    void stop(Stop why)
    {
        Stop none = Stop::None;
        stopped_.compare_exchange_strong(none, why);
        engine_.setInterrupted(true);
    }

    QJSEngine& engine_;
    Watchdog* const outer_;
    const qint64 start_;
    const qint64 growth_;
    std::atomic<bool> paused_ = false;
    std::atomic<Stop> stopped_ = Stop::None;
    QSemaphore finished_;
    std::thread thread_;
};

// Script code can also run where C++ asks a value of the script for its text or its properties, since a
// script may give them its own functions; such a moment counts as the script's time, even while the clerk
// has a window to answer.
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
