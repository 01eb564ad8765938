// A folder with a data file in it: an installation's own, or a backup.
#pragma once

#include "platform/files/atomic_file.h"
#include "platform/store/copying.h"
#include "runtime/session.h"

namespace semox::database {

// Its files are found in any letter case. Folders inside it are left alone.
class DataFolder {
public:
    explicit DataFolder(const QString& path) : folder_(path) {}

    const QString& path() const { return folder_.folder(); }
    // However the two are spelt or linked.
    bool is(const QString& otherPath) const;

    QString dataFile() const;
    // Only a backup has one.
    QString settingsFile() const { return folder_.settingsFile(); }
    // What a backup holds, as it was saved; older ones have none.
    QString listFile() const { return folder_.path(Installation::dataFileName + ".list"); }

    // Adds a copy of every file but those three, or only of those named, and returns the paths that the
    // copies will have.
    QStringList stageOtherFiles(StagedFiles& staged, const DataFolder& target,
                                const std::optional<QStringList>& only = std::nullopt) const;
    // The data file and its journal stay in any case.
    void eraseAllBut(const QStringList& paths) const;

private:
    QFileInfoList files() const;

    Installation folder_;
};

// Refuses a file that lacks a table or a field that it records, or, when `views` is given, a view that the
// program reads there. The message begins with `lead`, which names the file as the clerk knows it, and
// names the data that is missing in the clerk's words (`own` has them). Nothing has changed by then.
void requireWhole(const QString& file, const Catalogue& stored, const Catalogue& own, const Catalogue& views,
                  const QString& lead);

// Wholly or not at all, also when the present file is missing or too damaged to open.
void replaceLiveData(Session& session, const QString& file, const CopyProgress& progress = {});

} // namespace semox::database
