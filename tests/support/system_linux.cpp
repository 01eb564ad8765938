// The tests' own ways on Linux.

#include "support/system.h"

#include "platform/values/failure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sanitizer/common_interface_defs.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <thread>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace semox {

bool underWine()
{
    return false;
}

qint64 threadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void dieAtOnce()
{
    // SIGKILL cannot be caught or ignored, so no handler, destructor or exit hook runs.
    raise(SIGKILL);
    _exit(9);
}

void giveUpPrivileges()
{
    // The zero means the calling thread, and threads it starts later inherit the result. Version 3
    // spreads the capabilities over two structs of 32 bits each, hence an array of two, all zero.
    __user_cap_header_struct self{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    syscall(SYS_capset, &self, none);
}

bool limitFileSize(qint64 bytes)
{
    signal(SIGXFSZ, SIG_IGN); // so that the write fails instead of ending the process
    // Only the soft limit moves. The hard one stays unlimited, because a process without
    // privileges could not raise it again when 0 asks for the limit to be lifted.
    const rlimit fileSize{bytes ? rlim_t(bytes) : RLIM_INFINITY, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
}

struct UnfitFiles::Watch {
    QByteArray pipe;
    std::atomic<int> held = 0;
    std::atomic<bool> ending = false;
    std::thread thread;
};

UnfitFiles::UnfitFiles(const QString& folder) : watch_(std::make_unique<Watch>())
{
    QDir(folder).mkpath("folder");
    paths = {{"folder", folder + "/folder"}, {"device", "/dev/zero"}};
    watch_->pipe = QFile::encodeName(folder + "/pipe");
    // Without a pipe the list keeps its two entries and no thread starts, which is why the
    // destructor asks whether there is one to join.
    if (mkfifo(watch_->pipe.constData(), 0600) != 0)
        return;
    paths.emplace_back("pipe", folder + "/pipe");
    // Opening the far end without waiting succeeds only while somebody waits at the near one.
    watch_->thread = std::thread([watch = watch_.get()] {
        while (!watch->ending) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            // With no reader waiting, this open fails at once. When it succeeds, the reader's own
            // open returns too, and the close below gives it end of file.
            if (const int end = open(watch->pipe.constData(), O_WRONLY | O_NONBLOCK); end >= 0) {
                ++watch->held;
                close(end);
            }
        }
    });
}

UnfitFiles::~UnfitFiles()
{
    // Set before the join, or the thread would never end. The thread looks at it only between
    // sleeps, so the join can take about three seconds. It also uses the Watch by plain pointer,
    // so it must have ended before the Watch is freed.
    watch_->ending = true;
    if (watch_->thread.joinable())
        watch_->thread.join();
}

int UnfitFiles::heldReaders() const
{
    return watch_->held;
}

bool recordFolder(const std::optional<QString>&)
{
    return false;
}

bool linkFolder(const QString& folder, const QString& link)
{
    return QFile::link(folder, link);
}

ReaderRun runReader(const QString& program, const QStringList& arguments, const QByteArray& input,
                    int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Closes once the input is written; a program that reads its input to the end would otherwise
    // wait until the timeout.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(timeoutMs);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString readerPath(const QString& path)
{
    return path;
}

QString shortPathOf(const QString& path)
{
    return path;
}

QStringList entriesOf(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters);
}

namespace {

constexpr const char* usualSize = "size=1g"; // as the disk starts by default

bool resize(const QByteArray& path, const char* size)
{
    // A remount changes the limit and keeps the files on the disk.
    return mount("", path, "", MS_REMOUNT, size) == 0;
}

} // namespace

// A memory disk in a mount namespace of the process's own.
OwnDisk::OwnDisk(const QString& folder, qint64 bytes)
    : path_(QFile::encodeName(folder)),
      isMounted_(unshare(CLONE_NEWNS) == 0 && mount("", "/", "", MS_REC | MS_PRIVATE, "") == 0 &&
                 mount("share", path_, "tmpfs", 0, "size=" + QByteArray::number(bytes)) == 0)
{
}

OwnDisk::~OwnDisk()
{
    if (isMounted_)
        umount2(path_, MNT_DETACH);
}

// The new limit is the blocks in use plus those to leave: with 262144 in all, 262000 free and 4
// asked for, it is 144 + 4 = 148. The system refuses a limit below what is in use, so if the disk
// fills further in between, the count is taken again. The disk must be mounted, since only a
// successful remount ends the loop.
void OwnDisk::leaveFree(int blocks)
{
    struct statvfs disk;
    do
        statvfs(path_, &disk);
    while (!resize(path_, "nr_blocks=" + QByteArray::number(qint64(disk.f_blocks - disk.f_bfree + blocks))));
}

void OwnDisk::makeRoom()
{
    resize(path_, usualSize);
}

// By Landlock.
bool canConfine()
{
    // With this flag the call makes no rule set but returns the version of Landlock, or -1 where
    // there is none.
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
}

void confineTo(const QString& folder)
{
    constexpr quint64 reading = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    // Twice the highest right less one sets every bit up to it: 2 * 0x1000 - 1 = 0x1fff. Taking
    // out the two reading rights leaves 0x1ff3. What is not handled here stays allowed everywhere,
    // so the process can still read outside the folder.
    const landlock_ruleset_attr forbidden{(2 * LANDLOCK_ACCESS_FS_MAKE_SYM - 1) & ~reading};
    const landlock_path_beneath_attr allowed{forbidden.handled_access_fs & ~LANDLOCK_ACCESS_FS_EXECUTE,
                                             open(qPrintable(folder), O_PATH)};
    const int rules = syscall(SYS_landlock_create_ruleset, &forbidden, sizeof forbidden, 0);
    // The rule for the folder must be in the set before the set is enforced, and without
    // privileges the kernel enforces one only after PR_SET_NO_NEW_PRIVS.
    if (syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &allowed, 0) ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) || syscall(SYS_landlock_restrict_self, rules, 0))
        throw Failure("cannot be confined");

    for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME"})
        qputenv(variable, QFile::encodeName(folder));
    QDir::setCurrent(folder);
}

// A pseudo-terminal.
SerialLine::SerialLine() : handle_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
{
    // The other end cannot be opened until it is unlocked, so a failure here counts as not open.
    if (isOpen() && unlockpt(handle_) != 0) {
        close(handle_);
        handle_ = -1;
    }
}

SerialLine::~SerialLine()
{
    if (isOpen())
        close(handle_);
}

QString SerialLine::portName() const
{
    return QString::fromLocal8Bit(ptsname(handle_));
}

QByteArray SerialLine::received()
{
    QByteArray bytes;
    char piece[256];
    // The handle does not block, so once nothing is left the read fails and the loop ends instead
    // of waiting.
    for (ssize_t size; (size = read(handle_, piece, sizeof piece)) > 0;)
        bytes.append(piece, size);
    return bytes;
}

struct SideStack::Contexts {
    static constexpr size_t stackSize = 16 << 20;

    struct Side {
        ucontext_t context{};
        const void* bottom = nullptr;
        size_t size = 0;
    };

    // The address sanitizer must be told of every change of stack.
    static void leaving([[maybe_unused]] void** state, [[maybe_unused]] const Side& to)
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_start_switch_fiber(state, to.bottom, to.size);
#endif
    }

    static void arrived([[maybe_unused]] void* state, [[maybe_unused]] Side& from)
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_finish_switch_fiber(state, &from.bottom, &from.size);
#endif
    }

    static void jump(Side& from, Side& to)
    {
        void* state = nullptr;
        leaving(&state, to);
        // Returns only when something switches back to this stack, so the line after it runs on
        // arrival, not on departure.
        swapcontext(&from.context, &to.context);
        arrived(state, to);
    }

    // makecontext passes plain ints, so the pointer comes in halves: 0x7f1234567890 as 0x7f12 and
    // 0x34567890.
    static void run(unsigned high, unsigned low)
    {
        auto& self = *reinterpret_cast<Contexts*>((uintptr_t(high) << 32) | low);
        arrived(nullptr, self.entering);
        self.body();
        // The null state tells the sanitizer that this stack will not be resumed. Returning from
        // here then continues at uc_link, the place where enter was last called.
        leaving(nullptr, self.entering); // this stack is done with
    }

    std::function<void()> body;
    std::unique_ptr<char[]> stack{new char[stackSize]};
    Side entering;
    Side side;
};

SideStack::SideStack(std::function<void()> body) : contexts_(std::make_unique<Contexts>())
{
    contexts_->body = std::move(body);
    Contexts::Side& side = contexts_->side;
    side.bottom = contexts_->stack.get();
    side.size = Contexts::stackSize;
    // makecontext needs a context that getcontext has filled, with its stack and link already set.
    getcontext(&side.context);
    side.context.uc_stack = {.ss_sp = contexts_->stack.get(), .ss_size = Contexts::stackSize};
    side.context.uc_link = &contexts_->entering.context;
    const auto self = uintptr_t(contexts_.get());
    makecontext(&side.context, reinterpret_cast<void (*)()>(&Contexts::run), 2, unsigned(self >> 32),
                unsigned(self));
}

// Frees the stack without unwinding it: if the body has left and not ended, the destructors of its
// locals do not run.
SideStack::~SideStack() = default;

void SideStack::enter()
{
    Contexts::jump(contexts_->entering, contexts_->side);
}

void SideStack::leave()
{
    Contexts::jump(contexts_->side, contexts_->entering);
}

} // namespace semox
