#include "platform/store/new_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <filesystem>

namespace semox {

void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString draft = path + QString(".%1.new").arg(QRandomGenerator::system()->generate(), 0, 16);
    const auto tidy = qScopeGuard([&] { QFile::remove(draft); });
    {
        Connection connection(draft, Connection::Open::OrCreate);
        connection.run({"PRAGMA journal_mode = MEMORY"});
        connection.run({"PRAGMA synchronous = FULL"});
        fill(connection);
    }

    discardJournal(path);
    std::error_code error;
    std::filesystem::rename(draft.toStdU16String(), path.toStdU16String(), error);
    if (error)
        throw storeFailure(path, "無法取代檔案,請檢查是否為唯讀或正在使用中");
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
