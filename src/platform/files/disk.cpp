/*
 * Carries file writes, renames, removals and folder syncs to the system through one DiskCalls
 * object, and reports failures as error codes, not exceptions. SystemCalls implements it once for
 * Windows and once for POSIX; useDiskCalls can put another object in its place. DiskFile keeps a
 * handle, a write position and the last error on top of it, and the functions at the end combine
 * these calls into steps that last through a power cut: contents are synced first, then the folder
 * that holds the name.
 */
#include "platform/files/disk.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace semox {
namespace {

#ifdef Q_OS_WIN

// As the causes that a message names.
std::error_code errorOf(DWORD code)
{
    // Codes with a portable meaning become std::errc values, so that callers can compare causes
    // without knowing the system; a file held open by another program thus counts as permission
    // denied. Other codes keep their Windows number.
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    }
    return {int(code), std::system_category()};
}

std::error_code lastError()
{
    return errorOf(GetLastError());
}

std::wstring wide(const QString& path)
{
    // Works on a copy, because replace changes the string it is called on.
    return QString(path).replace('/', '\\').toStdWString();
}

class SystemCalls final : public DiskCalls {
public:
    std::error_code open(const QString& path, Opening opening, Handle& handle) override
    {
        const DWORD disposition = opening == Opening::New ? CREATE_NEW : OPEN_EXISTING;
        // Sharing for deletion lets a file be renamed while its handle is still open, as
        // writeRecord does with its draft; without it Windows would refuse the move.
        const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return lastError();
        handle = reinterpret_cast<Handle>(file);
        return {};
    }

    std::error_code write(Handle handle, qint64 offset, QByteArrayView bytes) override
    {
        for (qint64 done = 0; done < bytes.size();) {
            OVERLAPPED at{};
            // The offset travels as two 32-bit halves: 5 GiB gives 1 in the high half and 1 GiB in
            // the low one.
            at.Offset = DWORD(offset + done);
            at.OffsetHigh = DWORD((offset + done) >> 32);
            // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB:
            // 2.5 GiB takes at least three calls.
            const DWORD wanted = DWORD(std::min<qint64>(bytes.size() - done, qint64(1) << 30));
            DWORD written = 0;
            if (!WriteFile(reinterpret_cast<HANDLE>(handle), bytes.data() + done, wanted, &written, &at))
                return lastError();
            // No progress without an error would repeat this loop for ever, so it is reported as a
            // full disk.
            if (written == 0)
                return std::make_error_code(std::errc::no_space_on_device);
            done += written;
        }
        return {};
    }

    std::error_code sync(Handle handle) override
    {
        return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) ? std::error_code() : lastError();
    }

    void close(Handle handle) override { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

    std::error_code rename(const QString& from, const QString& to) override
    {
        // Writing through makes the call return only once the move is on the disk, which is why
        // syncFolder has nothing to do here. Copying is not allowed for, so a move to another
        // volume fails.
        if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return lastError();
        return {};
    }

    std::error_code remove(const QString& path) override
    {
        return DeleteFileW(wide(path).c_str()) ? std::error_code() : lastError();
    }

    std::error_code makeFolder(const QString& path) override
    {
        return CreateDirectoryW(wide(path).c_str(), nullptr) ? std::error_code() : lastError();
    }

    // The moves into it went through to the disk.
    std::error_code syncFolder(const QString&) override { return {}; }
};

#else

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

class SystemCalls final : public DiskCalls {
public:
    std::error_code open(const QString& path, Opening opening, Handle& handle) override
    {
        // O_EXCL makes the call fail when the name is already taken, so New never writes into an
        // existing file.
        const int how = opening == Opening::New ? O_CREAT | O_EXCL : 0;
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | how, 0666);
        if (file < 0)
            return lastError();
        handle = file;
        return {};
    }

    std::error_code write(Handle handle, qint64 offset, QByteArrayView bytes) override
    {
        for (qint64 done = 0; done < bytes.size();) {
            // Writes at the given offset whatever the descriptor's own position is, and may take
            // fewer bytes than asked; the loop sends the rest.
            const ssize_t written =
                pwrite(int(handle), bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
            // A signal interrupted the call before it wrote anything, so the same piece is tried
            // again.
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return lastError();
            if (written == 0)
                return std::make_error_code(std::errc::no_space_on_device);
            done += written;
        }
        return {};
    }

    std::error_code sync(Handle handle) override
    {
        return fsync(int(handle)) == 0 ? std::error_code() : lastError();
    }

    void close(Handle handle) override { ::close(int(handle)); }

    std::error_code rename(const QString& from, const QString& to) override
    {
        // Replaces an existing target in one step, but fails between different file systems.
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
                   ? std::error_code()
                   : lastError();
    }

    std::error_code remove(const QString& path) override
    {
        return unlink(QFile::encodeName(path).constData()) == 0 ? std::error_code() : lastError();
    }

    std::error_code makeFolder(const QString& path) override
    {
        return mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? std::error_code() : lastError();
    }

    std::error_code syncFolder(const QString& path) override
    {
        // A folder cannot be opened for writing; a read-only descriptor is enough for fsync.
        const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return lastError();
        const int synced = fsync(folder);
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(folder);
        // EINVAL comes from file systems that cannot sync a folder, and is let pass so that saving
        // still works there.
        if (synced != 0 && error != EINVAL)
            return {error, std::generic_category()};
        return {};
    }
};

#endif

// Null stands for the system's own calls. The object is not owned here and must outlive its use.
DiskCalls* replaced = nullptr;

DiskCalls& calls()
{
    // Chosen anew at every call, so change the object only while no DiskFile is open; otherwise a
    // handle would go to an object that did not open it.
    return replaced ? *replaced : systemDiskCalls();
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

DiskCalls& systemDiskCalls()
{
    static SystemCalls system;
    return system;
}

void useDiskCalls(DiskCalls* calls)
{
    replaced = calls;
}

DiskFile::DiskFile(const QString& path, DiskCalls::Opening opening)
{
    // The cause of a failed open stays in error_, where later calls on the unopened file leave it.
    if (!succeeded(calls().open(path, opening, handle_)))
        handle_ = -1;
}

DiskFile::~DiskFile()
{
    if (isOpen())
        calls().close(handle_);
}

bool DiskFile::succeeded(std::error_code error)
{
    // A later success does not clear an earlier error, so several steps can be run and the error
    // asked for once at the end.
    if (error)
        error_ = error;
    return !error;
}

bool DiskFile::write(QByteArrayView bytes)
{
    if (!writeAt(position_, bytes))
        return false;
    // Moves on only after the whole piece was written; writeAt by itself leaves the position
    // alone.
    position_ += bytes.size();
    return true;
}

bool DiskFile::writeAt(qint64 offset, QByteArrayView bytes)
{
    return isOpen() && succeeded(calls().write(handle_, offset, bytes));
}

bool DiskFile::sync()
{
    return isOpen() && succeeded(calls().sync(handle_));
}

std::error_code copyLastingFile(const QString& from, const QString& to)
{
    constexpr qint64 bytesAtATime = qint64(1) << 20;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return lastFileError();
    // Fails if the target already exists. A copy that breaks off part-way is left there for the
    // caller to remove.
    DiskFile copy(to, DiskCalls::Opening::New);
    while (copy.isOpen() && !source.atEnd()) {
        const QByteArray piece = source.read(bytesAtATime);
        if (source.error() != QFile::NoError)
            return lastFileError();
        if (!copy.write(piece))
            break;
    }
    // The result can be ignored: a failed sync records its cause, and after a failed open or write
    // the earlier cause is still there unless the sync fails as well.
    copy.sync();
    return copy.error();
}

bool reachesDisk(const QString& path)
{
    // Also false when the file does not exist or cannot be opened for writing.
    DiskFile file(path, DiskCalls::Opening::Existing);
    return file.sync();
}

std::error_code renameFile(const QString& from, const QString& to)
{
    return calls().rename(from, to);
}

std::error_code removeFile(const QString& path)
{
    return calls().remove(path);
}

std::error_code syncFolder(const QString& folder)
{
    return calls().syncFolder(folder);
}

std::error_code moveIntoPlace(const QString& from, const QString& to)
{
    if (const std::error_code error = renameFile(from, to))
        return error;
    // Only the target's folder is synced; after a move between folders the old name's folder is
    // left to the caller.
    return syncFolder(folderOf(to));
}

std::error_code makeLastingFolder(const QString& path)
{
    QStringList missing;
    // Climbs to the nearest existing folder, putting each missing one in front: with only /a
    // there, /a/b/c gives /a/b, then /a/b/c. A root is its own parent, which ends the climb.
    for (QString folder = QFileInfo(path).absoluteFilePath(); !QFileInfo(folder).isDir();) {
        missing.prepend(folder);
        if (const QString above = folderOf(folder); above != folder)
            folder = above;
        else
            break;
    }
    for (const QString& made : missing) {
        // Somebody else may have made the folder in the meantime; an error counts only if it is
        // still not there.
        if (const std::error_code error = calls().makeFolder(made); error && !QFileInfo(made).isDir())
            return error;
        // The new name is an entry in the folder above, so that is the one to sync before going
        // deeper.
        if (const std::error_code error = syncFolder(folderOf(made)))
            return error;
    }
    return {};
}

std::error_code lastFileError()
{
    // Ask straight after the failed call, since another system call may replace the code.
    return lastError();
}

} // namespace semox
