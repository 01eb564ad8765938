// What the runtime's tests share: an installation of their own, and other workstations.
#pragma once

#include "database/databases.h"
#include "runtime/session.h"

#include <sys/wait.h>
#include <unistd.h>

namespace semox {

struct InSession : testing::Test {
    void setFlag(FlagPosition where, const QString& value)
    {
        Settings settings = session.settings();
        settings.flags.put(where, value);
        session.useSettings(settings);
    }

    QTemporaryDir folder;
    Session session{folder.path(), catalogue(), QDate(2025, 3, 4)};
};

// Runs the work in that many processes at once. True when none of them threw.
inline bool onWorkstations(int count, const std::function<void()>& work)
{
    std::vector<pid_t> children;
    while (std::ssize(children) < count) {
        children.push_back(fork());
        if (children.back() != 0)
            continue;
        try {
            work();
        } catch (const std::exception& failure) {
            std::cerr << failure.what() << std::endl;
            _exit(1);
        }
        _exit(0);
    }
    bool sound = true;
    for (pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        sound &= status == 0;
    }
    return sound;
}

} // namespace semox
