/*
 * Writes a file as a draft beside its destination and renames it over the path once it is
 * complete. makeDataFile and makeFile differ only in how the draft is filled and brought to disk;
 * putInPlace does the rest for both. If the writing throws, the draft is removed and the path is
 * not touched.
 */
#include "platform/store/new_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

namespace semox {

namespace {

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
    // Runs on success too, when the rename has already taken the draft away.
    const auto tidy = qScopeGuard([&] {
        if (QFileInfo::exists(draft))
            removeFile(draft);
    });
    write(draft);

    discardJournal(path);
    if (const std::error_code error = renameFile(draft, path))
        throw storeFailure(path, "無法取代檔案,請檢查是否為唯讀或正在使用中",
                           QString::fromLocal8Bit(error.message().c_str()));
    // The path names the new file by now, so a failure here does not bring the old one back.
    if (const std::error_code error = syncFolder(folderOf(path)))
        throw unsynced(error);
}

} // namespace

void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill)
{
    putInPlace(path, [&](const QString& draft) {
        Connection connection(draft, Connection::Open::OrCreate);
        // Keeps the rollback journal out of the folder. The connection is local, so it is closed
        // before the draft is renamed.
        connection.run({"PRAGMA journal_mode = MEMORY"});
        connection.run({"PRAGMA synchronous = EXTRA"});
        fill(connection);
    });
}

void makeFile(const QString& path, const std::function<void(const QString& draft)>& write)
{
    putInPlace(path, [&](const QString& draft) {
        write(draft);
        // Must come before the rename, or the path could name a file whose bytes are not on disk
        // yet.
        if (!reachesDisk(draft))
            throw storeFailure(path, "無法寫入檔案,請檢查磁碟空間及權限");
    });
}

QString journalOf(const QString& path)
{
    return path + "-journal";
}

void discardJournal(const QString& path)
{
    if (const QString journal = journalOf(path); QFile::exists(journal) && removeFile(journal))
        throw storeFailure(journal, "無法刪除檔案,請檢查是否為唯讀或正在使用中");
}

} // namespace semox
