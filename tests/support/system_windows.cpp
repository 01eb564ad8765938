// The tests' own ways on Windows.

#include "support/system.h"

#include "platform/desktop/workstation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>

namespace semox {

// Wine's own ntdll alone has this export; Windows' has not.
bool underWine()
{
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }();
    return wine;
}

qint64 threadProcessorTime()
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return qint64(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) * 100; // counted in steps of 100 ns
}

void dieAtOnce()
{
    TerminateProcess(GetCurrentProcess(), 9);
    ExitProcess(9);
}

// A process that was not started as the administrator has nothing to give up.
void giveUpPrivileges() {}

bool limitFileSize(qint64)
{
    return false;
}

// Windows makes no pipe in a folder, and names its devices under //./.
struct UnfitFiles::Watch {};

UnfitFiles::UnfitFiles(const QString& folder) : watch_(std::make_unique<Watch>())
{
    QDir(folder).mkpath("folder");
    paths = {{"folder", folder + "/folder"}, {"device", "//./NUL"}};
}

UnfitFiles::~UnfitFiles() = default;

int UnfitFiles::heldReaders() const
{
    return 0;
}

bool recordFolder(const std::optional<QString>& folder)
{
    if (!folder)
        return RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, recordKey, recordValue) != ERROR_ACCESS_DENIED;
    const QString value = QDir::toNativeSeparators(*folder);
    return RegSetKeyValueW(HKEY_LOCAL_MACHINE, recordKey, recordValue, REG_SZ, value.utf16(),
                           DWORD((value.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

// QFile::link would make a shortcut, which only the desktop follows.
bool linkFolder(const QString& folder, const QString& link)
{
    const QString target = QDir::toNativeSeparators(folder);
    const QString name = QDir::toNativeSeparators(link);
    // Wine answers that the link was made and makes none, so only a link that is there counts.
    return CreateSymbolicLinkW(reinterpret_cast<const WCHAR*>(name.utf16()),
                               reinterpret_cast<const WCHAR*>(target.utf16()),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           QFileInfo(link).isDir();
}

namespace {

// Wine's own functions, which Windows itself lacks.
template <typename Function>
Function wineFunction(const wchar_t* library, const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(library), name)));
}

QString unixPath(const QString& path)
{
    using ToUnix = char*(CDECL*)(const WCHAR*);
    const auto toUnix = wineFunction<ToUnix>(L"kernel32.dll", "wine_get_unix_file_name");
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
    char* unix = toUnix ? toUnix(reinterpret_cast<const WCHAR*>(native.utf16())) : nullptr;
    if (!unix)
        return path;
    const QString found = QString::fromUtf8(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return found;
}

QString dosPath(const QString& unix)
{
    using ToDos = WCHAR*(CDECL*)(const char*);
    const auto toDos = wineFunction<ToDos>(L"kernel32.dll", "wine_get_dos_file_name");
    WCHAR* dos = toDos ? toDos(unix.toUtf8().constData()) : nullptr;
    if (!dos)
        return {};
    const QString found = QString::fromWCharArray(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return found;
}

QByteArray shellQuoted(const QString& word)
{
    return "'" + word.toUtf8().replace("'", "'\\''") + "'";
}

// Once a test is skipped for a reader that is not there, what it goes on to find without it is no failure.
class SkipsTheRest : public testing::EmptyTestEventListener {
public:
    static void skip(const QString& program)
    {
        static SkipsTheRest* const listener = [] {
            auto* made = new SkipsTheRest;
            testing::UnitTest::GetInstance()->listeners().Append(made); // which owns it
            return made;
        }();
        if (listener->quiet_)
            return;
        [&] { GTEST_SKIP() << (program + " exists only on Linux").toStdString(); }();
        listener->quiet_ = std::make_unique<testing::ScopedFakeTestPartResultReporter>(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &listener->ignored_);
    }

private:
    void OnTestEnd(const testing::TestInfo&) override { quiet_.reset(); }

    testing::TestPartResultArray ignored_;
    std::unique_ptr<testing::ScopedFakeTestPartResultReporter> quiet_;
};

} // namespace

// A Linux program started from Windows under Wine is no Windows process: Wine gives back no handle to
// wait on, and the pipes that Qt hands it reach nothing. So a shell runs it with files for its input and
// output, and leaves a file with its exit status when it ends.
ReaderRun runReader(const QString& program, const QStringList& arguments, const QByteArray& input,
                    int timeoutMs)
{
    if (!underWine()) {
        SkipsTheRest::skip(QFileInfo(program).fileName());
        return {};
    }
    const QTemporaryDir folder;
    const auto inFolder = [&](const char* name) { return shellQuoted(unixPath(folder.filePath(name))); };
    QFile inputFile(folder.filePath("input"));
    if (!inputFile.open(QFile::WriteOnly) || inputFile.write(input) != input.size() || !inputFile.flush())
        return {};
    inputFile.close();
    QByteArray command =
        "timeout -k 10 " + QByteArray::number(timeoutMs / 1000 + 1) + ' ' + shellQuoted(program);
    for (const QString& argument : arguments)
        command += ' ' + shellQuoted(argument);
    const QByteArray script = command + " <" + inFolder("input") + " >" + inFolder("output") + " 2>" +
                              inFolder("errors") + "\necho $? >" + inFolder("status.part") + " && mv " +
                              inFolder("status.part") + ' ' + inFolder("status") + '\n';
    QFile scriptFile(folder.filePath("run.sh"));
    if (!scriptFile.open(QFile::WriteOnly) || scriptFile.write(script) != script.size() ||
        !scriptFile.flush())
        return {};
    scriptFile.close();

    const QString shell = dosPath("/bin/sh");
    QString commandLine = "sh \"" + unixPath(scriptFile.fileName()) + '"';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (shell.isEmpty() || !CreateProcessW(reinterpret_cast<const WCHAR*>(shell.utf16()),
                                           reinterpret_cast<WCHAR*>(commandLine.data()), nullptr, nullptr,
                                           FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
        return {false, {}, "cannot start " + program.toUtf8()};
    QElapsedTimer waited;
    waited.start();
    if (started.hProcess) {
        WaitForSingleObject(started.hProcess, DWORD(timeoutMs) + 15'000);
        CloseHandle(started.hProcess);
    }
    if (started.hThread)
        CloseHandle(started.hThread);
    const QString status = folder.filePath("status");
    while (!QFileInfo::exists(status) && waited.elapsed() < timeoutMs + 15'000)
        QThread::msleep(20);
    QFile statusFile(status), outputFile(folder.filePath("output")), errorsFile(folder.filePath("errors"));
    const bool ended = statusFile.open(QFile::ReadOnly);
    outputFile.open(QFile::ReadOnly);
    errorsFile.open(QFile::ReadOnly);
    return {ended && statusFile.readAll().trimmed() == "0", outputFile.readAll(), errorsFile.readAll()};
}

QString readerPath(const QString& path)
{
    return underWine() ? unixPath(path) : path;
}

QString shortPathOf(const QString& path)
{
    const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
    std::wstring brief(given.size() + MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(given.c_str(), brief.data(), DWORD(brief.size()));
    return length == 0 || length >= brief.size() ? path : QString::fromWCharArray(brief.data(), int(length));
}

// The data file truncates its journal at each commit rather than deleting it, since Windows cannot make a
// deletion last. One that holds anything is a save to be rolled back, and one without its data file is
// left over: both are listed.
QStringList entriesOf(const QString& folder, QDir::Filters filters)
{
    const QDir dir(folder);
    const QLatin1String journal("-journal");
    QStringList names;
    for (const QFileInfo& entry : dir.entryInfoList(filters)) {
        const QString name = entry.fileName();
        const bool emptyJournal = name.endsWith(journal, Qt::CaseInsensitive) && entry.isFile() &&
                                  entry.size() == 0 && dir.exists(name.chopped(journal.size()));
        if (!emptyJournal)
            names << name;
    }
    return names;
}

// Mounting a disk takes the administrator.
OwnDisk::OwnDisk(const QString&, qint64) {}
OwnDisk::~OwnDisk() = default;
void OwnDisk::leaveFree(int) {}
void OwnDisk::makeRoom() {}

// Without an account of its own for the process, nothing keeps it to one folder.
bool canConfine()
{
    return false;
}

void confineTo(const QString&) {}

// Windows has no pseudo-terminal, and a pair of joined serial ports needs a driver.
SerialLine::SerialLine() = default;
SerialLine::~SerialLine() = default;

QString SerialLine::portName() const
{
    return {};
}

QByteArray SerialLine::received()
{
    return {};
}

struct SideStack::Contexts {
    static constexpr size_t stackSize = 16 << 20;

    // A fiber that returns would end the thread, so the body's end hands back for good.
    static void WINAPI run(void* parameter)
    {
        auto& self = *static_cast<Contexts*>(parameter);
        self.body();
        for (;;)
            SwitchToFiber(self.entering);
    }

    std::function<void()> body;
    void* entering = nullptr;
    void* side = nullptr;
};

SideStack::SideStack(std::function<void()> body) : contexts_(std::make_unique<Contexts>())
{
    contexts_->body = std::move(body);
    contexts_->side = CreateFiber(Contexts::stackSize, &Contexts::run, contexts_.get());
}

SideStack::~SideStack()
{
    DeleteFiber(contexts_->side);
}

void SideStack::enter()
{
    if (!IsThreadAFiber())
        ConvertThreadToFiber(nullptr);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds" // GCC 12 misreads the intrinsic that finds the fiber
    contexts_->entering = GetCurrentFiber();
#pragma GCC diagnostic pop
    SwitchToFiber(contexts_->side);
}

void SideStack::leave()
{
    SwitchToFiber(contexts_->entering);
}

} // namespace semox
