// The tests' own ways on Windows.

#include "support/system.h"

#include <QDir>
#include <QFileInfo>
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
