#include "platform/store/copying.h"

#include "platform/store/new_file.h"
#include "platform/store/soundness.h"
#include "platform/store/statement.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <sqlite3.h>

namespace semox {
namespace {

constexpr int pagesAtATime = 1024;
// Larger pieces cost more: a write of 4 MB into the system's cache often takes four times as long as four
// writes of 1 MB, and the whole copy half as long again as a plain copy.
constexpr qint64 bytesAtATime = 1 << 20;
// Where SQLite places its locks. Other processes' locks there would make reading it fail on some
// systems, so a file that reaches it is copied page by page, which passes over them.
constexpr sqlite3_int64 lockBytes = 0x40000000;

void checkCopyable(const Store& store, const QString& path)
{
    if (store.inTransaction())
        throw storeFailure(store.path(), "存檔尚未完成,無法複製");
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(store.path()).canonicalFilePath())
        throw storeFailure(path, "來源與目的是同一個檔案");
}

void copyPages(Store& source, Connection& destination, const CopyProgress& progress)
{
    // Without the read lock, every save of another workstation would start the copy over.
    const Snapshot snapshot(source);
    sqlite3_backup* backup =
        sqlite3_backup_init(destination.handle(), "main", source.connection().handle(), "main");
    if (!backup)
        destination.fail(sqlite3_errcode(destination.handle()));
    destination.setSuspended(true);
    const auto finish = qScopeGuard([&] {
        sqlite3_backup_finish(backup);
        destination.setSuspended(false);
    });

    // The first step copies nothing and learns the size.
    for (int code = SQLITE_OK, step = 0; code != SQLITE_DONE; step = pagesAtATime) {
        code = sqlite3_backup_step(backup, step);
        const int pages = sqlite3_backup_pagecount(backup);
        if (code == SQLITE_BUSY)
            pauseBriefly();
        else if (code != SQLITE_OK && code != SQLITE_DONE)
            destination.fail(code);
        // Not after the last step, when it would be too late to throw.
        else if (code == SQLITE_OK && progress)
            progress(pages - sqlite3_backup_remaining(backup), pages);
    }
}

// A write that stops part-way leaves no error behind, so the disk is asked.
bool isFull(const DiskFile& target, const QString& path, qint64 wanted)
{
    return target.error() == std::errc::no_space_on_device || target.error() == std::errc::file_too_large ||
           QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < wanted;
}

QString causeOf(const DiskFile& target)
{
    return QString::fromLocal8Bit(target.error().message().c_str());
}

// Page by page the copy writes four kilobytes at a time, which costs three times a plain copy. Under the
// read lock no workstation can write the file, so its bytes are one consistent state and can be read in
// large pieces. They are read through the connection's own handle: opening and closing another on the
// same file would drop the locks that this process holds on it.
std::optional<FileMeasure> copiedWhole(Store& source, const QString& path, const CopyProgress& progress)
{
    const Snapshot snapshot(source);
    sqlite3_file* file = source.connection().file();
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK || size >= lockBytes)
        return std::nullopt;
    const qint64 pageSize = [&] {
        Statement pageSize(source.connection(), {"PRAGMA page_size"});
        return pageSize.next() ? pageSize.integer(0) : 0;
    }();
    if (pageSize <= 0)
        return std::nullopt;

    RunningMeasure measure;
    makeFile(path, [&](const QString& draft) {
        DiskFile target(draft, DiskCalls::Opening::New);
        if (!target.isOpen())
            throw storeFailure(draft, "無法建立檔案,請檢查是否為唯讀", causeOf(target));
        QByteArray piece(bytesAtATime, Qt::Uninitialized);
        for (sqlite3_int64 done = 0; done < size;) {
            if (progress)
                progress(int(done / pageSize), int(size / pageSize));
            const int length = int(std::min<qint64>(bytesAtATime, size - done));
            if (const int code = file->pMethods->xRead(file, piece.data(), length, done); code != SQLITE_OK)
                source.connection().fail(code);
            const QByteArrayView written(piece.constData(), length);
            measure.add(written);
            if (!target.write(written))
                throw storeFailure(draft,
                                   isFull(target, draft, length) ? "磁碟空間不足,請清出空間後再試"
                                                                 : "無法寫入檔案,請檢查磁碟空間",
                                   causeOf(target));
            done += length;
        }
    });
    return measure.measure();
}

} // namespace

std::optional<FileMeasure> copyTo(Store& store, const QString& path, const CopyProgress& progress)
{
    checkCopyable(store, path);
    if (std::optional<FileMeasure> whole = copiedWhole(store, path, progress))
        return whole;
    makeDataFile(path, [&](Connection& copy) { copyPages(store, copy, progress); });
    return std::nullopt;
}

void copyFrom(Store& store, const QString& path, const CopyProgress& progress)
{
    Store source(path, store.catalogue(), Store::Access::ReadOnly);
    checkCopyable(store, path);
    if (!isSound(source))
        throw storeFailure(path, "檔案已損毀,無法回存");
    copyPages(source, store.connection(), progress);
}

void pack(Store& store)
{
    store.execute("VACUUM");
}

void reindex(Store& store, const QString& table)
{
    store.execute("REINDEX " + (table.isEmpty() ? "" : quotedName(table)));
}

} // namespace semox
