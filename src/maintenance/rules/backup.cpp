#include "maintenance/rules/backup.h"

#include "database/data_folder.h"
#include "platform/store/builder.h"
#include "platform/store/new_file.h"
#include "platform/store/presence.h"

#include <future>

namespace semox::maintenance {
namespace {

using database::DataFolder;

QString inUseText(const Folders& folders)
{
    return folders.source.trimmed() + "資料被暫用，請確定其他人都退出系統";
}

DataFolder existing(const Installation& installation, const QString& typed, const QString& role)
{
    const QString path = installation.typedPath(typed);
    if (!QFileInfo(path).isDir())
        throw Refusal("W 資料庫" + role + "目錄不存在，請先建立");
    return DataFolder(path);
}

struct Route {
    DataFolder source;
    DataFolder target;
};

Route routeOf(const Installation& installation, const Folders& folders, const QString& sourceRole,
              const QString& targetRole)
{
    if (folders.source.trimmed().isEmpty() || folders.target.trimmed().isEmpty())
        throw Refusal("W 目錄不可為空白，請輸入");
    const Route route{existing(installation, folders.source, sourceRole),
                      existing(installation, folders.target, targetRole)};
    if (route.target.is(route.source.path()))
        throw Refusal("W 資料庫" + sourceRole + "目錄與" + targetRole + "目錄不可相同");
    if (route.target.is(installation.folder()))
        throw Refusal("W 資料庫" + targetRole + "目錄不可為本系統的程式目錄");
    return route;
}

// Named by its folder and what it holds, as the clerk knows it.
Refusal unsound(const QString& file)
{
    const QFileInfo info(file);
    const QString what = info.suffix().compare("db", Qt::CaseInsensitive) == 0 ? "資料庫" : "系統設定";
    return Refusal("W " + QDir::toNativeSeparators(info.path()) + " 內的" + what +
                       "已損毀或不是本系統的檔案，未變動任何資料",
                   QDir::toNativeSeparators(file));
}

// Turns a failure to read the file into the refusal of it.
auto requireSound(const QString& file, const auto& read)
{
    try {
        return read(file);
    } catch (const Failure&) {
        throw unsound(file);
    }
}

Catalogue structureIn(const DataFolder& folder)
{
    if (!QFile::exists(folder.dataFile()))
        throw Refusal("W " + QDir::toNativeSeparators(folder.path()) + " 內沒有資料庫，未變動任何資料");
    const Catalogue found = requireSound(folder.dataFile(), storedCatalogue);
    if (!found.has("SALES"))
        throw unsound(folder.dataFile());
    return found;
}

// Reading every page takes as long as copying it, so it is done on a thread of its own.
class SoundnessCheck {
public:
    explicit SoundnessCheck(const QString& file)
        : file_(file), sound_(std::async(std::launch::async, [file] {
              const Catalogue none;
              Store store(file, none, Store::Access::ReadOnly);
              return isSound(store);
          }))
    {
    }

    // No lock may be held here: the check may be queuing behind a writer who waits for it.
    void require(const CopyProgress& progress) { require(progress, unsound(file_)); }
    void require(const CopyProgress& progress, const Refusal& otherwise)
    {
        while (sound_.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            if (progress)
                progress(0, 0);
        if (!sound_.get())
            throw otherwise;
    }

private:
    QString file_;
    std::future<bool> sound_;
};

QString inWords(const DataFolder& folder, const QString& name)
{
    if (name.compare(QFileInfo(folder.dataFile()).fileName(), Qt::CaseInsensitive) == 0)
        return "資料庫";
    if (name.compare(QFileInfo(folder.settingsFile()).fileName(), Qt::CaseInsensitive) == 0)
        return "系統設定";
    return name;
}

// The files that a backup lists, once all of them are found as they were saved. A backup made before
// backups listed their files has no list and is taken as it is: nothing tells its files apart from others.
std::optional<QStringList> listedFiles(const DataFolder& folder, const QString& typed)
{
    const std::optional<ListedFiles> listed = ListedFiles::read(folder.listFile());
    if (!listed)
        return std::nullopt;
    const QString lead = "W資料存放目錄 " + typed.trimmed() + " 內的";
    if (listed->damaged())
        throw Refusal(lead + "備份清單已損毀,未變動任何資料\n請改用完整的備份", folder.listFile());
    const auto words = [&](const QStringList& names) {
        QStringList said;
        for (const QString& name : names)
            said << inWords(folder, name);
        return said.join(u'、');
    };
    const QStringList missing = listed->missing();
    const QStringList changed = listed->changed();
    if (missing.isEmpty() && changed.isEmpty())
        return listed->names();
    QStringList lines{lead + "備份不完整或混有其他備份的檔案,未變動任何資料"};
    if (!missing.isEmpty())
        lines << "缺少:" + words(missing);
    if (!changed.isEmpty())
        lines << "不屬於這份備份:" + words(changed);
    lines << "請改用完整的備份";
    throw Refusal(lines.join(u'\n'), QDir::toNativeSeparators(folder.path()) +
                                         ": unlike its list: " + (missing + changed).join(' '));
}

bool holdsEveryTable(const Catalogue& found, const Catalogue& wanted)
{
    const auto isHeld = [&](const TableDef& table) {
        return found.has(table.name) && found.schema(table.name) == table.fields;
    };
    return std::ranges::all_of(wanted.databases(), [&](const DatabaseDef& database) {
        return std::ranges::all_of(database.tables, isHeld);
    });
}

// Which makes the version check due.
Settings withoutVersion(Settings settings)
{
    settings.savedVersion.reset();
    return settings;
}

// Anywhere else the other files are somebody's own.
void eraseLeftovers(const Installation& installation, const DataFolder& target, const QStringList& copied)
{
    if (target.is(installation.path("bak")) || target.is(installation.path("data")))
        target.eraseAllBut(copied);
}

void explainingFailures(const QString& coded, const std::function<void()>& work)
{
    try {
        work();
    } catch (const Refusal&) {
        throw;
    } catch (const Failure& failure) {
        throw Refusal(coded + "\n" + failure.message(), failure.detail());
    }
}

// Only another workstation's lock is the data being in use; any other cause is named as it is.
void explainingFailures(const QString& letter, const Folders& folders, const QString& otherwise,
                        const std::function<void()>& work)
{
    try {
        work();
    } catch (const StoreFailure& failure) {
        if (!failure.heldElsewhere())
            throw Refusal(letter + " " + otherwise + "\n" + failure.message(), failure.detail());
        throw Refusal(letter + " " + inUseText(folders) + "\n" + failure.message(), failure.detail());
    } catch (const Refusal&) {
        throw;
    } catch (const Failure& failure) {
        throw Refusal(letter + " " + otherwise + "\n" + failure.message(), failure.detail());
    }
}

// Nobody else runs on this installation, nor on another whose data folder is the target.
class SoleUse {
public:
    SoleUse(Session& session, const DataFolder& target) : own_(session.presence())
    {
        const Installation owner(QFileInfo(target.dataFile()).dir().canonicalPath() + "/..");
        if (!target.is(session.installation().path("data")) && target.is(owner.path("data")) &&
            QFile::exists(owner.presenceFile()))
            theirs_.emplace(presence_.emplace(owner.presenceFile()));
    }

    bool held() const { return own_.held() && (!theirs_ || theirs_->held()); }

private:
    PresenceLock::Exclusive own_;
    std::optional<PresenceLock> presence_;
    std::optional<PresenceLock::Exclusive> theirs_;
};

} // namespace

void backUp(Session& session, const Folders& folders, const CopyProgress& progress)
{
    const Installation& installation = session.installation();
    const Route route = routeOf(installation, folders, "來源", "存放");
    if (route.target.is(installation.path("data")))
        throw Refusal("W 資料庫存放目錄不可為使用中的資料目錄");
    const Catalogue structure = structureIn(route.source);

    const QString unchanged =
        "資料庫備份未完成,資料存放目錄 " + folders.target.trimmed() + " 內原有的備份未變動";
    explainingFailures("S", folders, unchanged, [&] {
        // Opened before the check starts, whose own connections would otherwise keep it waiting: on Windows
        // the memory that all of them take at once is handed out one at a time.
        Store data(route.source.dataFile(), structure, Store::Access::ReadOnly);
        SoundnessCheck check(route.source.dataFile());
        StagedFiles files(route.target.listFile());
        QStringList copied = route.source.stageOtherFiles(files, route.target);
        if (QFile::exists(installation.settingsFile())) {
            requireSound(installation.settingsFile(), readSettings);
            files.addCopy(route.target.settingsFile(), installation.settingsFile());
            copied << route.target.settingsFile();
        }
        // Last, as the one file that is not copied aside in case a later one fails to take its place.
        files.addMeasured(route.target.dataFile(),
                          [&](const QString& draft) { return copyTo(data, draft, progress); });
        // Damage that a look at the pages alone would miss, such as an index that names another row than its
        // table, is refused as well: the backup that it would replace is the one to restore from.
        check.require(progress, Refusal("W 資料庫來源目錄 " + folders.source.trimmed() +
                                            " 內的資料庫已損毀，未備份；資料存放目錄 " +
                                            folders.target.trimmed() + " 內原有的備份未變動，可由它還原",
                                        QDir::toNativeSeparators(route.source.dataFile())));
        discardJournal(route.target.dataFile());
        files.commit();
        eraseLeftovers(installation, route.target, copied << route.target.listFile());
    });
}

void restore(Session& session, const Folders& folders, const CopyProgress& progress)
{
    const Installation& installation = session.installation();
    const Route route = routeOf(installation, folders, "存放", "還原");
    // A backup that a power cut interrupted is whole once it is finished.
    explainingFailures("W 資料庫還原未完成,原有資料未變動",
                       [&] { StagedFiles::finishInterrupted(route.source.path()); });
    const Catalogue structure = structureIn(route.source);
    const bool intoLiveData = route.target.is(installation.path("data"));

    explainingFailures("W", folders, "資料庫還原未完成,原有資料未變動", [&] {
        const SoleUse alone(session, route.target);
        if (!alone.held())
            throw restoreRefused(folders);
        SoundnessCheck(route.source.dataFile()).require(progress);
        // Data of this program's structure is used as it is, views and all; any other is rebuilt by the
        // structure update, which needs only the tables.
        const bool ofThisVersion = holdsEveryTable(structure, session.catalogue());
        database::requireWhole(route.source.dataFile(), structure, session.catalogue(),
                               ofThisVersion ? session.catalogue() : Catalogue(),
                               "資料存放目錄 " + folders.source.trimmed() + " 內");
        // Damage is named as damage before a file is named as another backup's.
        std::optional<Settings> settings;
        if (QFile::exists(route.source.settingsFile()))
            settings = requireSound(route.source.settingsFile(), readSettings);
        const std::optional<QStringList> listed = listedFiles(route.source, folders.source);

        StagedFiles files;
        const QStringList copied = route.source.stageOtherFiles(files, route.target, listed);
        const bool needsUpdate = intoLiveData && !ofThisVersion;
        const QString settingsName = QFileInfo(route.source.settingsFile()).fileName();
        if (settings && (!listed || listed->contains(settingsName, Qt::CaseInsensitive))) {
            files.add(installation.settingsFile(), [&](const QString& draft) {
                writeSettings(draft, needsUpdate ? withoutVersion(*settings) : *settings);
            });
        }
        // Before the data changes, in case the program ends with only that restored.
        if (needsUpdate)
            session.saveSettings(withoutVersion(session.settings()));

        if (intoLiveData) {
            database::replaceLiveData(session, route.source.dataFile(), progress);
        } else {
            Store backup(route.source.dataFile(), structure, Store::Access::ReadOnly);
            copyTo(backup, route.target.dataFile(), progress);
        }
        explainingFailures("W 資料庫已還原，但系統設定及其他檔案未能還原，請再還原一次", [&] {
            files.commit();
            session.reloadSettings();
        });
        eraseLeftovers(installation, route.target, copied);
    });
}

Refusal restoreRefused(const Folders& folders)
{
    return Refusal("W " + inUseText(folders));
}

} // namespace semox::maintenance
