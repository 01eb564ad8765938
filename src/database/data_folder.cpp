/*
 * Compares, checks, copies and clears the files of a data folder, and replaces the live data file.
 * Checking comes first: requireWhole() only reads and throws, so a caller that runs it before
 * replaceLiveData() has changed nothing when the file falls short. stageOtherFiles() only adds
 * copies to the caller's StagedFiles, and the paths it returns can be passed to eraseAllBut() as
 * the ones to keep.
 */
#include "database/data_folder.h"

#include "platform/store/builder.h"
#include "platform/store/new_file.h"

#include <filesystem>

namespace semox::database {
namespace {

// The store is closed first, so that the answer comes from opening the file now and not from a
// store opened earlier. Only a StoreFailure means no; other exceptions pass through.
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

// Each kind of data once, in the clerk's words.
QStringList inWords(const QStringList& names, const Catalogue& own, const QStringList& alreadyNamed = {})
{
    // Several tables can share one caption: NCHK and WCHK are both 考核單明細 and give one entry. Names
    // without a caption likewise merge into a single 舊版的其他資料.
    QStringList words;
    for (const QString& name : names) {
        const QString caption = own.caption(name).isEmpty() ? "舊版的其他資料" : own.caption(name);
        if (!words.contains(caption) && !alreadyNamed.contains(caption))
            words << caption;
    }
    return words;
}

} // namespace

void requireWhole(const QString& file, const Catalogue& stored, const Catalogue& own, const Catalogue& views,
                  const QString& lead)
{
    const Shortfall shortfall = shortfallIn(file, stored, views);
    if (shortfall.isEmpty())
        return;
    const QStringList missing = inWords(shortfall.missing, own);
    // With NCHK missing and WCHK incomplete, the shared caption appears only in the 缺少 line.
    const QStringList incomplete = inWords(shortfall.incomplete, own, missing);
    QStringList lines{"W" + lead + "的資料不完整,未變動任何資料"};
    if (!missing.isEmpty())
        lines << "缺少:" + missing.join(u'、');
    if (!incomplete.isEmpty())
        lines << "不完整:" + incomplete.join(u'、');
    lines << "請改用完整的資料";
    throw Refusal(lines.join(u'\n'), QDir::toNativeSeparators(file) + ": lacks " +
                                         (shortfall.missing + shortfall.incomplete).join(' '));
}

bool DataFolder::is(const QString& otherPath) const
{
    // With an error code passed in, a path that does not exist gives false instead of an
    // exception.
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

QStringList DataFolder::stageOtherFiles(StagedFiles& staged, const DataFolder& target,
                                        const std::optional<QStringList>& only) const
{
    // Without `only` the other files are all staged; an empty list stages none.
    QStringList copies;
    for (const QFileInfo& file : files()) {
        // Journals, lists and drafts are no part of the data.
        if (file.fileName().startsWith(Installation::dataFileName, Qt::CaseInsensitive) ||
            StagedFiles::isDraft(file.fileName()) || file.filePath() == settingsFile() ||
            (only && !only->contains(file.fileName(), Qt::CaseInsensitive)))
            continue;
        copies << QDir(target.path()).filePath(file.fileName());
        staged.addCopy(copies.back(), file.filePath());
    }
    return copies;
}

void DataFolder::eraseAllBut(const QStringList& paths) const
{
    const QStringList kept = paths + QStringList{dataFile(), journalOf(dataFile())};
    bool erased = false;
    for (const QFileInfo& file : files())
        if (!kept.contains(file.filePath(), Qt::CaseInsensitive))
            erased |= !removeFile(file.filePath());
    // Or a power cut could bring back beside the files put in place one that they no longer have.
    if (erased)
        syncFolder(path());
}

void replaceLiveData(Session& session, const QString& file, const CopyProgress& progress)
{
    // A store that opens is filled through the session's own connection. Otherwise the source is
    // opened by itself, read-only, and written to the data file's path, which needs no readable
    // target.
    if (opens(session))
        return copyFrom(session.store(), file, progress);
    Store source(file, session.catalogue(), Store::Access::ReadOnly);
    copyTo(source, session.installation().dataFile(), progress);
}

} // namespace semox::database
