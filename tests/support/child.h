// Other workstations, for tests of what they do to each other: the test program started again to do one
// job, so that each is a process of its own on any system.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QProcess;

namespace semox {

// Ends the constructor's wait of the Child that runs the job, as does the end of the work.
using Ready = std::function<void()>;
// What a job does with the arguments that the test hands it. A job succeeds unless it throws or a check
// in it fails.
using ChildWork = std::function<void(const QStringList& arguments, const Ready& ready)>;

// A job that a test program can be started again to do, known by its name. Declare each at namespace
// scope, so that the table is filled before the entry looks a job up.
class ChildJob {
public:
    ChildJob(const char* name, ChildWork work);
    const char* name() const { return name_; }

private:
    const char* name_;
};

class Child {
public:
    // Returns once the job has called `ready` or ended. The environment adds "NAME=value" settings.
    explicit Child(const ChildJob& job, const QStringList& arguments = {},
                   const QStringList& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Waits for the end.
    bool succeeds();
    bool isRunning();
    void kill();

private:
    friend bool onWorkstations(int, const ChildJob&, const QStringList&);
    struct Unwaited {};
    Child(const ChildJob& job, const QStringList& arguments, const QStringList& environment, Unwaited);

    void passOnOutput(QByteArray output);

    std::unique_ptr<QProcess> process_;
};

// Runs the work in that many processes at once. True when all of them succeeded.
bool onWorkstations(int count, const ChildJob& job, const QStringList& arguments = {});

// For a job that holds something until it is killed.
[[noreturn]] void waitToBeKilled();

// The entry of a test program calls this once the application is made: when the program was started to do
// a job, the job's exit code.
std::optional<int> childJobExitCode();

} // namespace semox
