#include "database/data_folder.h"

#include "platform/store/new_file.h"

#include <filesystem>

namespace semox::database {
namespace {

bool opens(Session& session)
{
    try {
        session.closeStore();
        session.store();
        return true;
    } catch (const StoreFailure&) {
        return false;
    }
}

} // namespace

bool DataFolder::is(const QString& otherPath) const
{
    std::error_code missing;
    return std::filesystem::equivalent(path().toStdU16String(), otherPath.toStdU16String(), missing);
}

QString DataFolder::dataFile() const
{
    return folder_.path(Installation::dataFileName);
}

QFileInfoList DataFolder::files() const
{
    return QDir(path()).entryInfoList(QDir::Files | QDir::Hidden);
}

QStringList DataFolder::stageOtherFiles(StagedFiles& staged, const DataFolder& target) const
{
    QStringList copies;
    for (const QFileInfo& file : files()) {
        // Journals and drafts are no part of the data.
        if (file.fileName().startsWith(Installation::dataFileName, Qt::CaseInsensitive) ||
            StagedFiles::isDraft(file.fileName()) || file.filePath() == settingsFile())
            continue;
        copies << QDir(target.path()).filePath(file.fileName());
        staged.addCopy(copies.back(), file.filePath());
    }
    return copies;
}

void DataFolder::eraseAllBut(const QStringList& paths) const
{
    const QStringList kept = paths + QStringList{dataFile(), journalOf(dataFile())};
    for (const QFileInfo& file : files())
        if (!kept.contains(file.filePath(), Qt::CaseInsensitive))
            QFile::remove(file.filePath());
}

void replaceLiveData(Session& session, const QString& file, const CopyProgress& progress)
{
    if (opens(session))
        return copyFrom(session.store(), file, progress);
    Store source(file, session.catalogue(), Store::Access::ReadOnly);
    copyTo(source, session.installation().dataFile(), progress);
}

} // namespace semox::database
