#include "platform/store/new_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <filesystem>
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace semox {

namespace {

DiskWatcher& watcher()
{
    static DiskWatcher watching;
    return watching;
}

void tell(DiskStep step, const QString& path)
{
    if (const DiskWatcher& watching = watcher())
        watching(step, path);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void putInPlace(const QString& path, const std::function<void(const QString& draft)>& write)
{
    const auto unsynced = [&](std::error_code error) {
        return storeFailure(path, "磁碟讀寫錯誤,請檢查磁碟空間及網路連線",
                            QString::fromLocal8Bit(error.message().c_str()));
    };
    // One that cannot be made is named by the failure to write the draft.
    if (const std::error_code error = makeLastingFolder(folderOf(path));
        error && QFileInfo(folderOf(path)).isDir())
        throw unsynced(error);
    const QString draft = path + QString(".%1.new").arg(QRandomGenerator::system()->generate(), 0, 16);
    const auto tidy = qScopeGuard([&] { QFile::remove(draft); });
    write(draft);

    discardJournal(path);
    if (const std::error_code error = renameFile(draft, path))
        throw storeFailure(path, "無法取代檔案,請檢查是否為唯讀或正在使用中",
                           QString::fromLocal8Bit(error.message().c_str()));
    if (const std::error_code error = syncFolder(folderOf(path)))
        throw unsynced(error);
}

} // namespace

void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill)
{
    putInPlace(path, [&](const QString& draft) {
        Connection connection(draft, Connection::Open::OrCreate);
        connection.run({"PRAGMA journal_mode = MEMORY"});
        connection.run({"PRAGMA synchronous = EXTRA"});
        fill(connection);
    });
}

void makeFile(const QString& path, const std::function<void(const QString& draft)>& write)
{
    putInPlace(path, [&](const QString& draft) {
        write(draft);
        if (!reachesDisk(draft))
            throw storeFailure(path, "無法寫入檔案,請檢查磁碟空間及權限");
    });
}

bool reachesDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
#ifdef Q_OS_WIN
    if (_commit(file.handle()) != 0)
        return false;
#else
    if (fsync(file.handle()) != 0)
        return false;
#endif
    tell(DiskStep::FileSynced, path);
    return true;
}

#ifdef Q_OS_WIN

// As the causes that a message names.
std::error_code errorOf(DWORD code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    }
    return {int(code), std::system_category()};
}

// Windows keeps the cause of a failed call apart from the C library's errno.
std::error_code lastFileError()
{
    return errorOf(GetLastError());
}

std::error_code renameFile(const QString& from, const QString& to)
{
    const auto wide = [](const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); };
    if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return errorOf(GetLastError());
    tell(DiskStep::FolderSynced, folderOf(to));
    return {};
}

// Windows syncs no folder; the moves into it went through to the disk.
std::error_code syncFolder(const QString&)
{
    return {};
}

#else

std::error_code lastFileError()
{
    return {errno, std::generic_category()};
}

std::error_code renameFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return error;
}

std::error_code syncFolder(const QString& folder)
{
    const int handle = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return {errno, std::generic_category()};
    const int synced = fsync(handle);
    const int error = errno;
    close(handle);
    if (synced != 0 && error != EINVAL)
        return {error, std::generic_category()};
    tell(DiskStep::FolderSynced, folder);
    return {};
}

#endif

std::error_code moveIntoPlace(const QString& from, const QString& to)
{
    if (const std::error_code error = renameFile(from, to))
        return error;
    return syncFolder(folderOf(to));
}

std::error_code makeLastingFolder(const QString& path)
{
    QStringList missing;
    for (QString folder = QFileInfo(path).absoluteFilePath(); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        if (const QString above = folderOf(folder); above != folder)
            folder = above;
        else
            break;
    }
    std::error_code error;
    std::filesystem::create_directories(path.toStdU16String(), error);
    for (const QString& made : missing)
        if (!error)
            error = syncFolder(folderOf(made));
    return error;
}

void watchDisk(DiskWatcher watching)
{
    watcher() = std::move(watching);
}

QString journalOf(const QString& path)
{
    return path + "-journal";
}

void discardJournal(const QString& path)
{
    if (const QString journal = journalOf(path); QFile::exists(journal) && !QFile::remove(journal))
        throw storeFailure(journal, "無法刪除檔案,請檢查是否為唯讀或正在使用中");
}

} // namespace semox
