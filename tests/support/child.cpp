/*
 * Starts the running test program again as a child process that does one named job, and follows it
 * over its standard output. Both ends are the same executable, so a job put in the table at
 * start-up is found by name in the child too. The parent's constructor waits for the ready mark or
 * the child's end, while onWorkstations starts its children without that wait, so that they
 * overlap. What a job prints reaches the parent's own output with the mark taken out.
 */
#include "support/child.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <thread>

namespace semox {
namespace {

constexpr const char* jobOption = "--child-job";
// What a job prints to say that it is ready; anything else that it prints is passed on.
const QByteArray readyLine = "\x02ready\x03"; // no line end, which Windows would change

std::map<QString, ChildWork>& jobs()
{
    static std::map<QString, ChildWork> table;
    return table;
}

// A job whose test program has ended, killed or not, ends too: its input closes.
void endWithTheParent()
{
    // getchar() blocks until the pipe closes, so it needs a thread of its own, detached because
    // nothing here could wake it to be joined. _Exit leaves at once with 3 and runs no destructors
    // under work that is still going on.
    std::thread([] {
        while (std::getchar() != EOF) {
        }
        std::_Exit(3);
    }).detach();
}

} // namespace

ChildJob::ChildJob(const char* name, ChildWork work) : name_(name)
{
    if (!jobs().emplace(name, std::move(work)).second) {
        std::cerr << "two child jobs are called " << name << std::endl;
        std::abort();
    }
}

Child::Child(const ChildJob& job, const QStringList& arguments, const QStringList& environment, Unwaited)
    : process_(std::make_unique<QProcess>())
{
    // Only the first "=" divides a setting: "A=b=c" gives A the value "b=c".
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment)
        settings.insert(setting.section('=', 0, 0), setting.section('=', 1));
    process_->setProcessEnvironment(settings);
    process_->setProgram(QCoreApplication::applicationFilePath());
    process_->setArguments(QStringList{jobOption, job.name()} + arguments);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start();
    EXPECT_TRUE(process_->waitForStarted(-1))
        << "the test program did not start again: " << process_->errorString().toStdString();
}

Child::Child(const ChildJob& job, const QStringList& arguments, const QStringList& environment)
    : Child(job, arguments, environment, Unwaited{})
{
    QByteArray output;
    // The mark can come split over two reads, so the search covers all the output so far. When the
    // child ends without it, the last output is still read before the loop stops.
    while (!output.contains(readyLine)) {
        const bool more = process_->waitForReadyRead(-1);
        output += process_->readAllStandardOutput();
        if (!more)
            break;
    }
    passOnOutput(output);
}

Child::~Child()
{
    kill();
}

bool Child::succeeds()
{
    process_->waitForFinished(-1);
    passOnOutput(process_->readAllStandardOutput());
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

bool Child::isRunning()
{
    // No event loop need be running here, so state() alone could be out of date; waiting for 0 ms
    // lets QProcess notice an end.
    const bool running = process_->state() != QProcess::NotRunning && !process_->waitForFinished(0);
    passOnOutput(process_->readAllStandardOutput());
    return running;
}

void Child::kill()
{
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->kill();
    process_->waitForFinished(-1);
    passOnOutput(process_->readAllStandardOutput());
}

void Child::passOnOutput(QByteArray output)
{
    output.replace(readyLine, "");
    std::cout << output.toStdString() << std::flush;
}

bool onWorkstations(int count, const ChildJob& job, const QStringList& arguments)
{
    std::vector<std::unique_ptr<Child>> children;
    while (std::ssize(children) < count)
        children.push_back(std::unique_ptr<Child>(new Child(job, arguments, {}, Child::Unwaited{})));
    bool sound = true;
    // Not &&, which would leave the later children unwaited for after one failure.
    for (const auto& child : children)
        sound &= child->succeeds();
    return sound;
}

void waitToBeKilled()
{
    for (;;)
        QThread::sleep(3600);
}

std::optional<int> childJobExitCode()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments[1] != jobOption)
        return std::nullopt;
    const auto job = jobs().find(arguments[2]);
    if (job == jobs().end()) {
        std::cerr << "no child job is called " << arguments[2].toStdString() << std::endl;
        return 2;
    }
    endWithTheParent();
    bool readied = false;
    const Ready ready = [&readied] {
        if (!std::exchange(readied, true))
            std::cout << readyLine.toStdString() << std::flush;
    };
    try {
        job->second(arguments.mid(3), ready);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    } catch (...) {
        return 1;
    }
    return testing::Test::HasFailure() ? 1 : 0;
}

} // namespace semox
