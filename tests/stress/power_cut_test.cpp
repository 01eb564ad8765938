// Power cuts in the middle of saves, on a disk that keeps of each file only what was synced and of each
// folder only the names that it held when it was last synced: the least that a disk promises. A write that no
// sync follows leaves nothing, so a cut before it leaves the same disk as one before the next sync.

#include "platform/files/atomic_file.h"
#include "platform/store/new_file.h"
#include "stress/audit.h"
#include "subsidy/rules/application.h"
#include "subsidy/rules/payout.h"
#include "support/office.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace semox::stress {
namespace {

using namespace subsidy;
// What a folder holds, by name: the bytes of each file, and nothing for a folder.
using Files = std::map<QString, std::optional<QByteArray>>;

// What the disk would still hold after a power cut, kept as each step that a cut could precede is taken.
class Disk {
public:
    struct Cut {
        qint64 state;
        int reported; // the saves that the clerk had been told were done
        std::map<QString, Files> folders;
        int times = 1; // the cuts that leave this disk
    };

    explicit Disk(const QStringList& folders)
    {
        for (const QString& given : folders) {
            const QString folder = QDir::cleanPath(given);
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                content_[pin(folder + '/' + name)] = readFile(folder + '/' + name);
            names_[folder] = listing(folder);
        }
    }
    ~Disk()
    {
        for (const auto& [inode, handle] : pins_)
            ::close(handle);
    }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    bool tracks(const QString& folder) const { return names_.contains(QDir::cleanPath(folder)); }
    static QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

    // Before each step that could be the last.
    void step()
    {
        if (!cuts_.empty() && cuts_.back().state == state_ && cuts_.back().reported == reported_) {
            ++cuts_.back().times;
            return;
        }
        Cut& cut = cuts_.emplace_back(Cut{state_, reported_, {}});
        for (const auto& [folder, names] : names_)
            for (const auto& [name, inode] : names)
                if (!folders_.contains(inode))
                    cut.folders[folder][name] = content_.contains(inode) ? content_.at(inode) : QByteArray();
                else
                    cut.folders[folder][name] = std::nullopt;
    }
    void saveReported() { ++reported_; }

    void created(const QString& path)
    {
        content_[pin(path)] = {};
        ++state_;
    }
    void synced(const QString& path, const QByteArray& bytes)
    {
        content_[pin(path)] = bytes;
        ++state_;
    }
    void folderSynced(const QString& folder)
    {
        names_[QDir::cleanPath(folder)] = listing(QDir::cleanPath(folder));
        ++state_;
    }

    // Every cut, and one after the last step.
    const std::vector<Cut>& cuts()
    {
        step();
        return cuts_;
    }

private:
    // A file that was deleted keeps its number while it is held open, so that no new file takes it.
    ino_t pin(const QString& path)
    {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            throw std::runtime_error("no file " + path.toStdString());
        if (!pins_.contains(status.st_ino))
            pins_[status.st_ino] = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        return status.st_ino;
    }

    std::map<QString, ino_t> listing(const QString& folder)
    {
        std::map<QString, ino_t> names;
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                 QDir::Hidden | QDir::System)) {
            names[entry.fileName()] = pin(entry.filePath());
            if (entry.isDir())
                folders_.insert(names[entry.fileName()]);
        }
        return names;
    }

    std::map<QString, std::map<QString, ino_t>> names_;
    std::map<ino_t, QByteArray> content_; // as of the last sync
    std::set<ino_t> folders_;
    std::map<ino_t, int> pins_;
    qint64 state_ = 0;
    int reported_ = 0;
    std::vector<Cut> cuts_;
};

// SQLite's usual file system over the disk above, for as long as it lives.
class PowerCutFiles {
public:
    explicit PowerCutFiles(Disk& disk) : disk_(disk), usual_(sqlite3_vfs_find(nullptr))
    {
        vfs_.iVersion = 2;
        vfs_.szOsFile = int(fileSize + usual_->szOsFile);
        vfs_.mxPathname = usual_->mxPathname;
        vfs_.zName = "powercut";
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        vfs_.xDelete = remove;
        vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
            return usual(vfs)->xAccess(usual(vfs), name, flags, result);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
            return usual(vfs)->xFullPathname(usual(vfs), name, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) {
            return usual(vfs)->xDlOpen(usual(vfs), name);
        };
        vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* out) {
            usual(vfs)->xDlError(usual(vfs), size, out);
        };
        vfs_.xDlSym = [](sqlite3_vfs* vfs, void* library, const char* symbol) {
            return usual(vfs)->xDlSym(usual(vfs), library, symbol);
        };
        vfs_.xDlClose = [](sqlite3_vfs* vfs, void* library) { usual(vfs)->xDlClose(usual(vfs), library); };
        vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
            return usual(vfs)->xRandomness(usual(vfs), size, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* vfs, int micro) { return usual(vfs)->xSleep(usual(vfs), micro); };
        vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) {
            return usual(vfs)->xCurrentTime(usual(vfs), now);
        };
        vfs_.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
            return usual(vfs)->xGetLastError(usual(vfs), size, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
            return usual(vfs)->xCurrentTimeInt64(usual(vfs), now);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~PowerCutFiles()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(usual_, 1);
    }
    PowerCutFiles(const PowerCutFiles&) = delete;
    PowerCutFiles& operator=(const PowerCutFiles&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* usual;
        Disk* disk; // null for a file that it does not keep
        QString path;
        bool newJournal; // whose first sync also syncs its folder, as SQLite's usual files do
    };
    static constexpr size_t fileSize = (sizeof(File) + 15) / 16 * 16;

    static PowerCutFiles& self(sqlite3_vfs* vfs) { return *static_cast<PowerCutFiles*>(vfs->pAppData); }
    static sqlite3_vfs* usual(sqlite3_vfs* vfs) { return self(vfs).usual_; }
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* usual(sqlite3_file* file) { return of(file).usual; }

    static QByteArray contents(sqlite3_file* file)
    {
        sqlite3_int64 size = 0;
        usual(file)->pMethods->xFileSize(usual(file), &size);
        QByteArray bytes(qsizetype(size), '\0');
        if (size > 0)
            usual(file)->pMethods->xRead(usual(file), bytes.data(), int(size), 0);
        return bytes;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const QString path = name ? QString::fromUtf8(name) : QString();
        Disk* disk =
            !path.isEmpty() && self(vfs).disk_.tracks(Disk::folderOf(path)) ? &self(vfs).disk_ : nullptr;
        const bool existed = QFileInfo::exists(path);
        auto* inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileSize);
        inner->pMethods = nullptr;
        const int code = usual(vfs)->xOpen(usual(vfs), name, inner, flags, outFlags);
        new (file) File{{inner->pMethods ? &methods : nullptr},
                        inner,
                        disk,
                        path,
                        !existed && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0};
        if (code == SQLITE_OK && disk && !existed)
            disk->created(path);
        return code;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int syncFolder)
    {
        const QString path = QString::fromUtf8(name);
        Disk* disk = self(vfs).disk_.tracks(Disk::folderOf(path)) ? &self(vfs).disk_ : nullptr;
        if (disk)
            disk->step();
        const int code = usual(vfs)->xDelete(usual(vfs), name, syncFolder);
        if (code == SQLITE_OK && disk && syncFolder) {
            disk->step();
            disk->folderSynced(Disk::folderOf(path));
        }
        return code;
    }

    static int sync(sqlite3_file* file, int flags)
    {
        File& kept = of(file);
        if (kept.disk)
            kept.disk->step();
        const int code = kept.usual->pMethods->xSync(kept.usual, flags);
        if (code != SQLITE_OK || !kept.disk)
            return code;
        kept.disk->synced(kept.path, contents(file));
        if (std::exchange(kept.newJournal, false)) {
            kept.disk->step();
            kept.disk->folderSynced(Disk::folderOf(kept.path));
        }
        return code;
    }

    static inline const sqlite3_io_methods methods{
        .iVersion = 1,
        .xClose =
            [](sqlite3_file* file) {
                const int code = usual(file)->pMethods->xClose(usual(file));
                of(file).~File();
                return code;
            },
        .xRead =
            [](sqlite3_file* file, void* out, int size, sqlite3_int64 offset) {
                return usual(file)->pMethods->xRead(usual(file), out, size, offset);
            },
        .xWrite =
            [](sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
                if (of(file).disk)
                    of(file).disk->step();
                return usual(file)->pMethods->xWrite(usual(file), bytes, size, offset);
            },
        .xTruncate =
            [](sqlite3_file* file, sqlite3_int64 size) {
                if (of(file).disk)
                    of(file).disk->step();
                return usual(file)->pMethods->xTruncate(usual(file), size);
            },
        .xSync = sync,
        .xFileSize = [](sqlite3_file* file,
                        sqlite3_int64* size) { return usual(file)->pMethods->xFileSize(usual(file), size); },
        .xLock = [](sqlite3_file* file,
                    int level) { return usual(file)->pMethods->xLock(usual(file), level); },
        .xUnlock = [](sqlite3_file* file,
                      int level) { return usual(file)->pMethods->xUnlock(usual(file), level); },
        .xCheckReservedLock =
            [](sqlite3_file* file, int* held) {
                return usual(file)->pMethods->xCheckReservedLock(usual(file), held);
            },
        .xFileControl =
            [](sqlite3_file* file, int operation, void* argument) {
                return usual(file)->pMethods->xFileControl(usual(file), operation, argument);
            },
        .xSectorSize = [](sqlite3_file* file) { return usual(file)->pMethods->xSectorSize(usual(file)); },
        .xDeviceCharacteristics =
            [](sqlite3_file* file) { return usual(file)->pMethods->xDeviceCharacteristics(usual(file)); },
    };

    Disk& disk_;
    sqlite3_vfs* usual_;
    sqlite3_vfs vfs_{};
};

// The file helpers' own syncs, told to the disk above.
class WatchedDisk {
public:
    explicit WatchedDisk(Disk& disk)
    {
        watchDisk([&disk](DiskStep step, const QString& path) {
            if (!disk.tracks(step == DiskStep::FileSynced ? Disk::folderOf(path) : path))
                return;
            disk.step();
            if (step == DiskStep::FileSynced)
                disk.synced(path, readFile(path));
            else
                disk.folderSynced(path);
        });
    }
    ~WatchedDisk() { watchDisk({}); }
    WatchedDisk(const WatchedDisk&) = delete;
    WatchedDisk& operator=(const WatchedDisk&) = delete;
};

// What a folder would hold after the cut, with what the disk keeps of the folders in it.
QString writeOut(const Disk::Cut& cut, const QString& folder, const QString& into)
{
    for (const auto& [name, bytes] : cut.folders.at(folder)) {
        const QString path = into + '/' + name;
        if (!bytes) {
            QDir().mkpath(path);
            if (cut.folders.contains(folder + '/' + name))
                writeOut(cut, folder + '/' + name, path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    return into;
}

struct PowerCuts : testing::Test {
    PowerCuts() { const Office installs(folder.path()); }

    QTemporaryDir folder;
};

// A committee with posting switched on and one application, whose saves are told to the disk.
struct PowerCutsInSaves : PowerCuts {
    PowerCutsInSaves()
    {
        const Office office(folder.path());
        office.setFlag({5, 9}, "1"); // posting
        for (int employee = 1; employee <= 3; ++employee)
            office.add("SALES", {{{"salesno", employeeCode(employee)}}});
        keepHistory(office.store());

        Attempt& attempt = begin(Kind::Application, false);
        Document application(catalogue(), applicationShape(ApplicationKind::General));
        application.header().set({{"tradedate", ledger->dateOf(attempt)}});
        for (int employee = 1; employee <= 2; ++employee) {
            attempt.lines[employee - 1] = {employee, 0, 100 * (employee + 2)};
            application.lines().append(
                {{"salesno", employeeCode(employee)}, {"saleprice", 100 * (employee + 2)}});
        }
        application.lines().renumber();
        numberAndSave(attempt, application,
                      [&] { saveApplication(office.store(), application, ApplicationKind::General, 0); });
        attempt.outcome = Attempt::Outcome::Done;
        this->application = application.key();
        noted = int(ledger->attempts().size());
    }

    Attempt& begin(Kind kind, bool stored)
    {
        Attempt& attempt = ledger->begin();
        attempt.kind = kind;
        attempt.isNew = !stored;
        attempt.outcome = Attempt::Outcome::Untold;
        return attempt;
    }

    void numberAndSave(Attempt& attempt, Document& document, const std::function<void()>& save)
    {
        if (attempt.isNew)
            document.header().set("tradeno",
                                  takeNumber(store(), session().flags(), bookOf(attempt.kind).counter));
        attempt.serial = document.key().mid(1).toInt();
        save();
        if (disk)
            disk->saveReported();
    }

    // Each line's amount, by employee; a missing one is taken off.
    void payout(std::optional<QString> stored, const std::map<int, int>& amounts, VoucherLines voucherLines)
    {
        Attempt& attempt = begin(Kind::Payout, bool(stored));
        Document payout =
            stored ? *Document::find(store(), payoutShape, *stored) : Document(catalogue(), payoutShape);
        payout.header().set("tradedate", ledger->dateOf(attempt));
        if (!stored) {
            payout.header().set("btradeno", application);
            fillFromApplication(store(), payout);
        }
        int count = 0;
        for (Record& line : payout.lines()) {
            const int employee = line.text("salesno").toInt();
            const int after = amounts.contains(employee) ? amounts.at(employee) : 0;
            attempt.lines[count++] = {employee, line.integer("saleprice"), after};
            line.set("saleprice", after);
        }
        payout.lines().removeIf([](const Record& line) { return line.isEmpty("saleprice"); });
        numberAndSave(attempt, payout, [&] { savePayout(store(), session().flags(), payout, voucherLines); });
        payouts << payout.key();
    }

    void deletePayout(const QString& number)
    {
        Attempt& attempt = begin(Kind::Payout, true);
        attempt.deletes = true;
        Document payout = *Document::find(store(), payoutShape, number);
        numberAndSave(attempt, payout, [&] { subsidy::deletePayout(store(), payout); });
    }

    void voucher()
    {
        Attempt& attempt = begin(Kind::Voucher, false);
        Document voucher(catalogue(), cashbook::voucherShape);
        voucher.header().set({{"datadate", ledger->dateOf(attempt)}, {"ttype", 1}});
        attempt.lines[0] = {3, 0, 700};
        voucher.lines().append({{"salesno", employeeCode(3)}, {"tprice", 700}, {"itemno", "5101"}});
        voucher.lines().renumber();
        numberAndSave(attempt, voucher,
                      [&] { cashbook::saveVoucher(store(), voucher, session().flags().amountDecimals()); });
    }

    // Those that the clerk had been told of are done; of the others nobody knows.
    void tell(int reported)
    {
        for (int index = noted; index < int(ledger->attempts().size()); ++index)
            ledger->room[index].outcome =
                index - noted < reported ? Attempt::Outcome::Done : Attempt::Outcome::Untold;
    }

    static Store& store() { return session().store(); }

    std::shared_ptr<Ledger> ledger = Ledger::shared();
    QString application;
    QStringList payouts;
    int noted = 0; // the attempts made before the cuts
    Disk* disk = nullptr;
};

TEST_F(PowerCutsInSaves, NeverUndoASaveThatWasReportedDone)
{
    const QString data = QDir::cleanPath(Installation(folder.path()).path("data"));
    Disk cuts({data});
    {
        const PowerCutFiles files(cuts);
        const Office office(folder.path());
        disk = &cuts;
        payout(std::nullopt, {{1, 100}, {2, 150}}, VoucherLines::Itemised);
        payout(payouts[0], {{1, 150}, {2, 50}}, VoucherLines::Summed);
        payout(std::nullopt, {{1, 120}, {2, 130}}, VoucherLines::Itemised);
        deletePayout(payouts[0]);
        voucher();
        disk = nullptr;
    }

    const Office office(folder.path());
    int tried = 0, lost = 0;
    QStringList faults;
    for (const Disk::Cut& cut : cuts.cuts()) {
        tried += cut.times;
        tell(cut.reported);
        const QTemporaryDir after;
        QStringList found;
        try {
            Store store(writeOut(cut, data, after.path()) + "/" + Installation::dataFileName, catalogue());
            found = audit(store, session().flags(), *ledger);
        } catch (const Failure& failure) {
            found << failure.message();
        }
        lost += found.isEmpty() ? 0 : cut.times;
        if (faults.isEmpty() && !found.isEmpty())
            faults = QStringList{QString("after %1 reported saves:").arg(cut.reported)} + found;
    }
    std::cout << tried << " power cuts, " << lost << " of them lost or damaged a save reported done\n";
    EXPECT_GT(tried, 100);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(faults.mid(0, 10), QStringList());
}

TEST_F(PowerCuts, LeaveTheOldSettingsOrTheNewWhole)
{
    const QString root = QDir::cleanPath(folder.path());
    const QString name = QFileInfo(Installation(root).settingsFile()).fileName();
    QStringList titles;
    Disk cuts({root});
    {
        const WatchedDisk watched(cuts);
        const Office office(root);
        titles << session().settings().company.title;
        for (const QString title : {"甲公司福委會", "乙公司福委會", "丙公司福委會"}) {
            Settings settings = session().settings();
            settings.company.title = titles.emplace_back(title);
            session().saveSettings(settings);
            cuts.saveReported();
        }
    }

    int tried = 0, lost = 0;
    for (const Disk::Cut& cut : cuts.cuts()) {
        tried += cut.times;
        const QTemporaryDir after;
        QString found;
        try {
            found = readSettings(writeOut(cut, root, after.path()) + "/" + name).company.title;
        } catch (const Failure& failure) {
            found = failure.message();
        }
        const QStringList allowed = titles.mid(cut.reported, 2);
        lost += allowed.contains(found) ? 0 : cut.times;
        EXPECT_TRUE(allowed.contains(found))
            << cut.reported << " saves reported, the file holds \"" << found.toStdString() << '"';
    }
    std::cout << tried << " power cuts, " << lost << " of them lost or damaged a reported save\n";
    EXPECT_EQ(lost, 0);
}

// As the backup that a structure update makes first, and a layout saved where there was no folder for it.
TEST_F(PowerCuts, KeepTheFoldersMadeForAFile)
{
    const QString root = QDir::cleanPath(folder.path());
    const QStringList files{"bak/20261229_101500/semox.db", "rpt/own/list.toml"};
    Disk cuts({root, root + "/bak", root + "/bak/20261229_101500", root + "/rpt", root + "/rpt/own"});
    {
        const WatchedDisk watched(cuts);
        makeFile(root + '/' + files[0], [&](const QString& draft) {
            QFile copy(draft);
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(files[0].toUtf8()) > 0);
        });
        cuts.saveReported();
        makeFolder(root + "/rpt/own");
        replaceFile(root + '/' + files[1], files[1].toUtf8());
        cuts.saveReported();
    }

    for (const Disk::Cut& cut : cuts.cuts()) {
        const QTemporaryDir after;
        writeOut(cut, root, after.path());
        for (const QString& file : files.mid(0, cut.reported)) {
            const QString path = after.filePath(file);
            EXPECT_EQ(QFile::exists(path) ? QString::fromUtf8(readFile(path)) : "(none)", file)
                << cut.reported << " files reported written";
        }
    }
}

} // namespace
} // namespace semox::stress
