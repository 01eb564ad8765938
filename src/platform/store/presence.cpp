#include "platform/store/presence.h"

#include "platform/store/connection.h"

#include <QDeadlineTimer>
#include <sqlite3.h>

namespace semox {
namespace {

// A program that starts must outwait another's vain attempt at the exclusive lock.
constexpr int startPatienceMs = 1500;
constexpr int exclusivePatienceMs = 200;

} // namespace

PresenceLock::PresenceLock(const QString& path)
    : file_(std::make_unique<Connection>(path, Connection::Open::OrCreate))
{
    if (!raiseTo(SQLITE_LOCK_SHARED, startPatienceMs))
        throw Failure("其他工作站正在進行資料庫維護或資料回存,請待其完成後再啟動本系統");
}

PresenceLock::~PresenceLock() = default;

bool PresenceLock::othersPresent()
{
    return !Exclusive(*this).held();
}

// SQLite's file locks are used without a transaction: so the file is never written, and the shared lock is
// not let go for a moment on the way to the exclusive one and back.
bool PresenceLock::raiseTo(int level, int milliseconds)
{
    sqlite3_file* file = file_->file();
    for (const QDeadlineTimer deadline(milliseconds); !deadline.hasExpired(); pauseBriefly()) {
        const int code = file->pMethods->xLock(file, level);
        if (code == SQLITE_OK)
            return true;
        if (code != SQLITE_BUSY) {
            lowerToShared();
            file_->fail(sqlite3_db_readonly(file_->handle(), "main") ? SQLITE_READONLY : code);
        }
    }
    return false;
}

void PresenceLock::lowerToShared()
{
    sqlite3_file* file = file_->file();
    file->pMethods->xUnlock(file, SQLITE_LOCK_SHARED);
}

PresenceLock::Exclusive::Exclusive(PresenceLock& lock)
    : lock_(lock), held_(lock.raiseTo(SQLITE_LOCK_RESERVED, exclusivePatienceMs) &&
                         lock.raiseTo(SQLITE_LOCK_EXCLUSIVE, exclusivePatienceMs))
{
    if (held_)
        ++lock_.exclusiveHolders_;
    else
        lock_.lowerToShared();
}

PresenceLock::Exclusive::~Exclusive()
{
    if (held_ && --lock_.exclusiveHolders_ == 0)
        lock_.lowerToShared();
}

} // namespace semox
