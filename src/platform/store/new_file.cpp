#include "platform/store/new_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <filesystem>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace semox {

namespace {

void putInPlace(const QString& path, const std::function<void(const QString& draft)>& write)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString draft = path + QString(".%1.new").arg(QRandomGenerator::system()->generate(), 0, 16);
    const auto tidy = qScopeGuard([&] { QFile::remove(draft); });
    write(draft);

    discardJournal(path);
    std::error_code error;
    std::filesystem::rename(draft.toStdU16String(), path.toStdU16String(), error);
    if (error)
        throw storeFailure(path, "無法取代檔案,請檢查是否為唯讀或正在使用中");
}

} // namespace

void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill)
{
    putInPlace(path, [&](const QString& draft) {
        Connection connection(draft, Connection::Open::OrCreate);
        connection.run({"PRAGMA journal_mode = MEMORY"});
        connection.run({"PRAGMA synchronous = FULL"});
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
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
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
