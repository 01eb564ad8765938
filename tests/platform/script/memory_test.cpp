#include "platform/script/memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace semox {
namespace {

constexpr qint64 megabyte = 1 << 20;
constexpr qint64 deepFrame = 4 * megabyte;

// Threads that wait until they are let go, the first of which may first reach 4 MB down its stack.
class Waiting {
public:
    Waiting(int count, bool deep)
    {
        for (int thread = 0; thread < count; ++thread)
            threads_.emplace_back([this, deep = deep && thread == 0] {
                if (deep)
                    reached_ = reach();
                std::unique_lock lock(mutex_);
                ++started_;
                changed_.notify_all();
                changed_.wait(lock, [this] { return free_; });
            });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ == count; });
    }
    ~Waiting()
    {
        {
            const std::lock_guard lock(mutex_);
            free_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    // Touches each page of a frame of that size, as a deep call would.
    [[gnu::noinline]] static char reach()
    {
        volatile char frame[deepFrame];
        for (qint64 at = 0; at < deepFrame; at += 4096)
            frame[at] = 1;
        return frame[0];
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool free_ = false;
    std::atomic<char> reached_ = 0;
};

// A thread's stack counts by what the thread has used of it, as Windows commits it, not by what was set
// aside for it: Wine commits each thread's 8 MB whole when it starts it.
TEST(ProcessMemory, CountsAThreadsStackByWhatItHasUsed)
{
    const qint64 before = privateProcessMemory();
    if (before == 0)
        GTEST_SKIP() << "this system does not tell";
    qint64 idle = 0;
    {
        const Waiting threads(8, false);
        idle = privateProcessMemory() - before;
    }
    EXPECT_LT(idle, 8 * 3 * megabyte);

    const qint64 again = privateProcessMemory();
    const Waiting deep(1, true);
    EXPECT_GT(privateProcessMemory() - again, 3 * megabyte);
}

} // namespace
} // namespace semox
