// A second process, for tests of what workstations do to each other.
#pragma once

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace semox {

// Another workstation. No lock may be held at its start, as SQLite would count it among the child's own.
class Child {
public:
    // The work may call `ready`, which ends the constructor's wait, as does the end of the work.
    explicit Child(const std::function<void(const std::function<void()>& ready)>& work)
    {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        if ((id_ = fork()) == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                work([&] { close(ends[1]); });
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        close(ends[1]);
        char nothing;
        EXPECT_EQ(read(ends[0], &nothing, 1), 0);
        close(ends[0]);
    }
    ~Child() { kill(); }
    Child(const Child&) = delete;

    bool succeeds()
    {
        int status = -1;
        waitpid(std::exchange(id_, 0), &status, 0);
        return status == 0;
    }
    bool isRunning() const
    {
        siginfo_t ended{};
        return waitid(P_PID, id_, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
    }
    void kill()
    {
        if (id_ > 0 && ::kill(id_, SIGKILL) == 0)
            succeeds();
    }

private:
    pid_t id_;
};

} // namespace semox
