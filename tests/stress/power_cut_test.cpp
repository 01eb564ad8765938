// Power cuts in the middle of saves, on a disk that keeps of each file only what was synced and of each
// folder only the names that it held when it was last synced: the least that a disk promises. A write that no
// sync follows leaves nothing, so a cut before it leaves the same disk as one before the next sync. The disk
// learns what happened from the calls themselves: SQLite's through a file layer of its own, the program's
// other files through the calls behind its one door to the disk.

#include "maintenance/rules/backup.h"
#include "maintenance/rules/employee_exchange.h"
#include "platform/files/atomic_file.h"
#include "platform/files/disk.h"
#include "platform/store/new_file.h"
#include "runtime/audit.h"
#include "stress/audit.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/application.h"
#include "subsidy/rules/payout.h"
#include "support/office.h"
#include "support/system.h"

#include <sqlite3.h>

namespace semox::stress {
namespace {

using namespace subsidy;

// The same file however a call names it.
QString keyOf(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    return onWindows ? clean.toLower() : clean;
}

QString folderKeyOf(const QString& path)
{
    return keyOf(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
}

QString nameOf(const QString& path)
{
    return QFileInfo(QDir::fromNativeSeparators(path)).fileName();
}

// Locks hold nothing that a cut could lose, and are made by Qt's own means.
bool isLock(const QString& name)
{
    return name.endsWith(".lck", Qt::CaseInsensitive) || name.endsWith(".rmlock", Qt::CaseInsensitive);
}

// What the disk would still hold after a power cut, kept as each step that a cut could precede is taken.
class Disk {
public:
    struct Entry {
        QString name;
        int id;
    };
    using Listing = std::map<QString, Entry>; // by the key of the name

    struct Cut {
        qint64 state;
        int reported; // the saves that the clerk had been told were done
        std::map<QString, Listing> folders;
        std::map<int, QByteArray> contents;
        int times = 1; // the cuts that leave this disk
    };

    // Of the folders below the root, those named and every one made from now on. What they hold now is on
    // the disk.
    Disk(const QString& root, const QStringList& below) : root_(keyOf(root))
    {
        for (const QString& folder : QStringList{""} + below) {
            const QString path = QDir::cleanPath(root + '/' + folder);
            Listing& listing = live_[keyOf(path)];
            for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                   QDir::Hidden | QDir::System)) {
                const int id = next_++;
                listing[keyOf(entry.fileName())] = {entry.fileName(), id};
                if (entry.isDir())
                    folderOf_[id] = keyOf(entry.filePath());
                else
                    contents_[id] = readFile(entry.filePath());
            }
        }
        lasting_ = live_;
    }

    bool tracks(const QString& path) const { return live_.contains(folderKeyOf(path)); }

    // Before each step that could be the last.
    void step()
    {
        if (!cuts_.empty() && cuts_.back().state == state_ && cuts_.back().reported == reported_) {
            ++cuts_.back().times;
            return;
        }
        cuts_.push_back(Cut{state_, reported_, lasting_, contents_});
    }
    void saveReported() { ++reported_; }

    void made(const QString& path, bool folder)
    {
        const int id = next_++;
        live_[folderKeyOf(path)][keyOf(nameOf(path))] = {nameOf(path), id};
        if (folder) {
            folderOf_[id] = keyOf(path);
            live_[keyOf(path)];
        }
    }
    void renamed(const QString& from, const QString& to)
    {
        const Entry moved = take(from);
        live_[folderKeyOf(to)][keyOf(nameOf(to))] = {nameOf(to), moved.id};
    }
    void removed(const QString& path) { take(path); }
    void synced(const QString& path, const QByteArray& bytes)
    {
        contents_[find(path).id] = bytes;
        ++state_;
    }
    void folderSynced(const QString& path)
    {
        const QString folder = keyOf(path);
        lasting_[folder] = live_[folder];
        ++state_;
        // A name that came or went by another way than the calls watched here.
        QStringList real;
        for (const QString& name :
             QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            if (!isLock(name))
                real << keyOf(name);
        QStringList known;
        for (const auto& [name, entry] : live_[folder])
            if (!isLock(entry.name))
                known << name;
        real.sort();
        if (real != known)
            strays << QString("%1 holds %2, the calls made %3").arg(path, real.join(','), known.join(','));
    }

    // A disk may write out what is in its folders at any time, unasked.
    void writesBack()
    {
        lasting_ = live_;
        ++state_;
    }

    // Every cut, and one after the last step.
    const std::vector<Cut>& cuts()
    {
        step();
        return cuts_;
    }

    // What the root would hold after the cut, in that folder.
    QString writeOut(const Cut& cut, const QString& into) const
    {
        place(cut, root_, into);
        return into;
    }

    QStringList strays;

private:
    Entry& find(const QString& path)
    {
        Listing& listing = live_[folderKeyOf(path)];
        if (!listing.contains(keyOf(nameOf(path))))
            made(path, false); // written by a library, by its name
        return listing.at(keyOf(nameOf(path)));
    }
    Entry take(const QString& path)
    {
        const Entry entry = find(path);
        live_[folderKeyOf(path)].erase(keyOf(nameOf(path)));
        return entry;
    }

    void place(const Cut& cut, const QString& folder, const QString& into) const
    {
        const auto listing = cut.folders.find(folder);
        if (listing == cut.folders.end())
            return;
        for (const auto& [key, entry] : listing->second) {
            const QString path = into + '/' + entry.name;
            if (const auto inner = folderOf_.find(entry.id); inner != folderOf_.end()) {
                QDir().mkpath(path);
                place(cut, inner->second, path);
                continue;
            }
            const auto bytes = cut.contents.find(entry.id);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                (bytes != cut.contents.end() && file.write(bytes->second) != bytes->second.size()))
                throw std::runtime_error("cannot write " + path.toStdString());
        }
    }

    QString root_;
    std::map<QString, Listing> live_, lasting_;
    std::map<int, QByteArray> contents_; // as of the last sync
    std::map<int, QString> folderOf_;    // the key of each folder's own path
    int next_ = 1;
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
        Disk* disk = !path.isEmpty() && self(vfs).disk_.tracks(path) ? &self(vfs).disk_ : nullptr;
        const bool existed = QFileInfo::exists(path);
        auto* inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileSize);
        inner->pMethods = nullptr;
        if (disk && !existed)
            disk->step();
        const int code = usual(vfs)->xOpen(usual(vfs), name, inner, flags, outFlags);
        new (file) File{{inner->pMethods ? &methods : nullptr},
                        inner,
                        disk,
                        path,
                        !existed && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0};
        if (code == SQLITE_OK && disk && !existed)
            disk->made(path, false);
        return code;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int syncFolder)
    {
        const QString path = QString::fromUtf8(name);
        Disk* disk = self(vfs).disk_.tracks(path) ? &self(vfs).disk_ : nullptr;
        if (disk)
            disk->step();
        const int code = usual(vfs)->xDelete(usual(vfs), name, syncFolder);
        if (code == SQLITE_OK && disk) {
            disk->removed(path);
            if (syncFolder) {
                disk->step();
                disk->folderSynced(QFileInfo(path).absolutePath());
            }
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
            kept.disk->folderSynced(QFileInfo(kept.path).absolutePath());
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

// The system's calls behind the program's door to the disk, told to the disk above; and, when a test wants
// one, a failure in place of a call.
class PowerCutCalls final : public DiskCalls {
public:
    explicit PowerCutCalls(Disk& disk) : disk_(disk) { useDiskCalls(this); }
    ~PowerCutCalls() override { useDiskCalls(nullptr); }
    PowerCutCalls(const PowerCutCalls&) = delete;
    PowerCutCalls& operator=(const PowerCutCalls&) = delete;

    // Whether the rename to that path fails, as a file that another program holds open would make it.
    std::function<bool(const QString& to)> refusesRename;

    std::error_code open(const QString& path, Opening opening, Handle& handle) override
    {
        const bool tracked = disk_.tracks(path);
        const bool makes = opening != Opening::Existing && !QFileInfo::exists(path);
        if (tracked)
            disk_.step();
        const std::error_code error = system_.open(path, opening, handle);
        if (!error) {
            open_[handle] = path;
            if (tracked && makes)
                disk_.made(path, false);
        }
        return error;
    }
    std::error_code write(Handle handle, qint64 offset, QByteArrayView bytes) override
    {
        stepFor(open_.at(handle));
        return system_.write(handle, offset, bytes);
    }
    std::error_code sync(Handle handle) override
    {
        const QString& path = open_.at(handle);
        stepFor(path);
        const std::error_code error = system_.sync(handle);
        if (!error && disk_.tracks(path))
            disk_.synced(path, readFile(path));
        return error;
    }
    void close(Handle handle) override
    {
        open_.erase(handle);
        system_.close(handle);
    }
    std::error_code rename(const QString& from, const QString& to) override
    {
        stepFor(to);
        if (refusesRename && refusesRename(to))
            return std::make_error_code(std::errc::permission_denied);
        const std::error_code error = system_.rename(from, to);
        if (!error && disk_.tracks(to))
            disk_.renamed(from, to);
        return error;
    }
    std::error_code remove(const QString& path) override
    {
        stepFor(path);
        const std::error_code error = system_.remove(path);
        if (!error && disk_.tracks(path))
            disk_.removed(path);
        return error;
    }
    std::error_code makeFolder(const QString& path) override
    {
        stepFor(path);
        const std::error_code error = system_.makeFolder(path);
        if (!error && disk_.tracks(path))
            disk_.made(path, true);
        return error;
    }
    std::error_code syncFolder(const QString& path) override
    {
        const bool tracked = disk_.tracks(path + "/x");
        if (tracked)
            disk_.step();
        const std::error_code error = system_.syncFolder(path);
        if (!error && tracked)
            disk_.folderSynced(path);
        return error;
    }

private:
    void stepFor(const QString& path)
    {
        if (disk_.tracks(path))
            disk_.step();
    }

    Disk& disk_;
    DiskCalls& system_ = systemDiskCalls();
    std::map<Handle, QString> open_;
};

// A disk that the power may leave at any step of what is done while this lives.
struct PowerCut {
    PowerCut(const QString& root, const QStringList& below) : disk(root, below) {}

    Disk disk;
    PowerCutFiles files{disk};
    PowerCutCalls calls{disk};
};

// Each disk that a cut leaves, written out as the folder it was, to `check`, which says what is wrong.
void cutEverywhere(const char* kind, Disk& disk,
                   const std::function<QStringList(const QString& root, int reported)>& check)
{
    int tried = 0, lost = 0;
    QStringList faults;
    for (const Disk::Cut& cut : disk.cuts()) {
        tried += cut.times;
        const QTemporaryDir after;
        QStringList found;
        try {
            found = check(disk.writeOut(cut, after.path()), cut.reported);
        } catch (const Failure& failure) {
            found << failure.message();
        }
        lost += found.isEmpty() ? 0 : cut.times;
        if (faults.isEmpty() && !found.isEmpty())
            faults = QStringList{QString("after %1 reported saves:").arg(cut.reported)} + found;
    }
    std::cout << kind << ": " << tried << " power cuts, " << lost
              << " of them lost or damaged a save reported done\n";
    EXPECT_GT(tried, 10) << kind;
    EXPECT_EQ(lost, 0) << kind;
    EXPECT_EQ(faults.mid(0, 10), QStringList()) << kind;
    EXPECT_EQ(disk.strays, QStringList()) << kind;
}

// The bytes of the file, or a word for its absence.
QByteArray held(const QString& path)
{
    return QFile::exists(path) ? readFile(path) : QByteArray("(none)");
}

struct PowerCuts : testing::Test {
    PowerCuts() { const Office installs(folder.path()); }

    QString root() const { return QDir::cleanPath(folder.path()); }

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
        applied = application(std::nullopt, {{1, 300}, {2, 400}});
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
        else
            attempt.outcome = Attempt::Outcome::Done;
    }

    // Each line's amount, by employee; a missing one is taken off.
    void setLines(Attempt& attempt, Document& document, const std::map<int, int>& amounts)
    {
        const char* amount = bookOf(attempt.kind).amount;
        std::map<int, int> left = amounts;
        int count = 0;
        for (Record& line : document.lines()) {
            const int employee = line.text("salesno").toInt();
            attempt.lines[count++] = {employee, line.integer(amount), left[employee]};
            line.set(amount, left[employee]);
            left.erase(employee);
        }
        for (const auto& [employee, after] : left) {
            attempt.lines[count++] = {employee, 0, after};
            document.lines().append({{"salesno", employeeCode(employee)}, {amount, after}});
        }
        document.lines().removeIf([&](const Record& line) { return line.isEmpty(amount); });
        document.lines().renumber();
    }

    QString application(std::optional<QString> stored, const std::map<int, int>& amounts)
    {
        const DocumentShape shape = applicationShape(ApplicationKind::General);
        Attempt& attempt = begin(Kind::Application, bool(stored));
        Document application =
            stored ? *Document::find(store(), shape, *stored) : Document(catalogue(), shape);
        application.header().set({{"tradedate", ledger->dateOf(attempt)}});
        setLines(attempt, application, amounts);
        numberAndSave(attempt, application, [&] {
            saveApplication(store(), application, ApplicationKind::General,
                            session().flags().amountDecimals());
        });
        return application.key();
    }

    QString allocation(std::optional<QString> stored, const std::map<int, int>& amounts,
                       VoucherLines voucherLines)
    {
        Attempt& attempt = begin(Kind::Allocation, bool(stored));
        Document allocation = stored ? *Document::find(store(), allocationShape, *stored)
                                     : Document(catalogue(), allocationShape);
        allocation.header().set("tradedate", ledger->dateOf(attempt));
        setLines(attempt, allocation, amounts);
        numberAndSave(attempt, allocation,
                      [&] { saveAllocation(store(), session().flags(), allocation, voucherLines); });
        return allocation.key();
    }

    QString payout(std::optional<QString> stored, const std::map<int, int>& amounts,
                   VoucherLines voucherLines)
    {
        Attempt& attempt = begin(Kind::Payout, bool(stored));
        Document payout =
            stored ? *Document::find(store(), payoutShape, *stored) : Document(catalogue(), payoutShape);
        payout.header().set("tradedate", ledger->dateOf(attempt));
        if (!stored) {
            payout.header().set("btradeno", applied);
            fillFromApplication(store(), payout);
        }
        setLines(attempt, payout, amounts);
        numberAndSave(attempt, payout, [&] { savePayout(store(), session().flags(), payout, voucherLines); });
        return payout.key();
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
    QString applied; // the application that the payouts pay
    int noted = 0;   // the attempts made before the cuts
    Disk* disk = nullptr;
};

TEST_F(PowerCutsInSaves, NeverUndoASaveThatWasReportedDone)
{
    using Saves = std::function<void(PowerCutsInSaves&)>;
    const std::pair<const char*, Saves> cases[] = {
        {"applications",
         [](PowerCutsInSaves& in) {
             const QString number = in.application(std::nullopt, {{1, 100}, {3, 200}});
             in.application(number, {{1, 150}, {2, 50}});
         }},
        {"allocations with their vouchers",
         [](PowerCutsInSaves& in) {
             const QString number = in.allocation(std::nullopt, {{1, 500}, {2, 600}}, VoucherLines::Itemised);
             in.allocation(number, {{2, 650}}, VoucherLines::Summed);
         }},
        {"payouts",
         [](PowerCutsInSaves& in) {
             const QString first = in.payout(std::nullopt, {{1, 100}, {2, 150}}, VoucherLines::Itemised);
             in.payout(first, {{1, 150}, {2, 50}}, VoucherLines::Summed);
             in.payout(std::nullopt, {{1, 120}, {2, 130}}, VoucherLines::Itemised);
             in.deletePayout(first);
             in.voucher();
         }},
    };
    for (const auto& [kind, saves] : cases) {
        PowerCut cut(root(), {"data"});
        {
            const Office office(root());
            disk = &cut.disk;
            saves(*this);
            disk = nullptr;
        }
        const Office office(root());
        cutEverywhere(kind, cut.disk, [&](const QString& after, int reported) {
            tell(reported);
            Store store(Installation(after).dataFile(), catalogue());
            return audit(store, session().flags(), *ledger);
        });
        tell(int(ledger->attempts().size()));
        noted = int(ledger->attempts().size());
    }
}

TEST_F(PowerCuts, LeaveTheOldSettingsOrTheNewWhole)
{
    const QString name = QFileInfo(Installation(root()).settingsFile()).fileName();
    QStringList titles;
    PowerCut cut(root(), {});
    {
        const Office office(root());
        titles << session().settings().company.title;
        for (const QString title : {"甲公司福委會", "乙公司福委會", "丙公司福委會"}) {
            Settings settings = session().settings();
            settings.company.title = titles.emplace_back(title);
            session().saveSettings(settings);
            cut.disk.saveReported();
        }
    }
    cutEverywhere("settings", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const QString found = readSettings(after + "/" + name).company.title;
        if (titles.mid(reported, 2).contains(found))
            return {};
        return {QString("the settings hold \"%1\"").arg(found)};
    });
}

// As the backup that a structure update makes first, and a layout saved where there was no folder for it.
TEST_F(PowerCuts, KeepTheFoldersMadeForAFile)
{
    const QStringList files{"bak/20261229_101500/semox.db", "rpt/own/list.toml"};
    PowerCut cut(root(), {"bak", "rpt"});
    makeFile(root() + '/' + files[0], [&](const QString& draft) {
        DiskFile copy(draft, DiskCalls::Opening::New);
        ASSERT_TRUE(copy.write(files[0].toUtf8()));
    });
    cut.disk.saveReported();
    makeFolder(root() + "/rpt/own");
    replaceFile(root() + '/' + files[1], files[1].toUtf8());
    cut.disk.saveReported();

    cutEverywhere("new folders", cut.disk, [&](const QString& after, int reported) {
        QStringList faults;
        for (const QString& file : files.mid(0, reported))
            if (held(after + '/' + file) != file.toUtf8())
                faults << file + " is missing";
        return faults;
    });
}

// A half set-up looks like none, so that the next start sets the folder up again.
TEST(PowerCutsInSetUp, LeaveANewInstallationWholeOrNone)
{
    const QTemporaryDir folder;
    PowerCut cut(folder.path(), {});
    Installation(folder.path()).setUp(catalogue());
    cut.disk.saveReported();
    cutEverywhere("new installation", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const Installation installation(after);
        if (installation.isNew())
            return reported == 0 ? QStringList() : QStringList{"the installation is gone"};
        Store store(installation.dataFile(), catalogue(), Store::Access::ReadOnly);
        if (const QStringList problems = integrityCheck(store); !problems.isEmpty())
            return problems;
        readSettings(installation.settingsFile());
        return store.from("SALES").rows().empty() ? QStringList() : QStringList{"employees out of nowhere"};
    });
}

// The data and the settings of an installation's folder both tell which state they are of: "舊" or "新".
struct PowerCutsInMaintenance : PowerCuts {
    PowerCutsInMaintenance() : office(root())
    {
        become("舊");
        office.writeFile("data/notes.txt", "舊");
        maintenance::backUp(session(), {"data", "bak"});
        become("新");
        office.writeFile("data/notes.txt", "新");
    }

    void become(const QString& state) const
    {
        office.store().from("PHRASE").remove();
        office.add("PHRASE", {{{"phrasename", state}}});
        Settings settings = session().settings();
        settings.company.title = state;
        session().saveSettings(settings);
    }

    // The data's state and then the settings', or what is wrong with them.
    static QString stateIn(const QString& root, const QString& folder)
    {
        const Installation installation(root);
        const QString data = installation.path(folder + "/semox.db");
        if (!QFile::exists(data))
            return "(no data)";
        Store store(data, catalogue());
        if (const QStringList problems = integrityCheck(store); !problems.isEmpty())
            return problems.join(' ');
        return listed(store.from("PHRASE").rows(), {"phrasename"}).join(',') +
               readSettings(folder == "data" ? installation.settingsFile()
                                             : installation.path(folder + "/sysinit.ovl"))
                   .company.title +
               held(installation.path(folder + "/notes.txt"));
    }

    Office office;
};

TEST_F(PowerCutsInMaintenance, BackUpOrRestoreAllOrNothing)
{
    // The data is put in place last, so the settings may be newer than it until the end.
    struct Case {
        const char* kind;
        maintenance::Folders folders;
        const char* into;
        QStringList before;
        QString after;
        bool fails = false; // the settings cannot be put in place, and the failure is reported
    };
    const Case cases[] = {
        {"backup", {"data", "bak"}, "bak", {"舊舊舊", "新新新"}, "新新新"},
        {"restore", {"bak", "data"}, "data", {"新新新", "舊新新", "舊新舊", "舊舊舊"}, "舊舊舊"},
        {"restore that fails", {"bak", "data"}, "data", {"新新新", "舊新新", "舊新舊"}, "舊新新", true},
    };
    for (const Case& test : cases) {
        if (QString(test.into) == "data") {
            become("舊");
            office.writeFile("data/notes.txt", "舊");
            maintenance::backUp(session(), {"data", "bak"});
            become("新");
            office.writeFile("data/notes.txt", "新");
        }
        // Which the target does not keep.
        office.writeFile(test.into + QString("/leftover.txt"), "x");
        PowerCut cut(root(), {"data", "bak"});
        session().closeStore(); // to be opened again through the disk above
        // Once the other files are in place.
        if (test.fails)
            cut.calls.refusesRename = [&](const QString& to) {
                const bool refused = to.endsWith("sysinit.ovl");
                if (refused)
                    cut.disk.writesBack();
                return refused;
            };
        const auto run = test.kind == QString("backup") ? maintenance::backUp : maintenance::restore;
        if (test.fails) {
            EXPECT_THROW(run(session(), test.folders, {}), Failure) << test.kind;
            cut.disk.saveReported();
        } else {
            run(session(), test.folders, {});
            cut.disk.saveReported();
        }
        session().closeStore(); // before the disk goes
        cutEverywhere(test.kind, cut.disk, [&](const QString& after, int reported) -> QStringList {
            const QString found = stateIn(after, test.into);
            QStringList faults;
            if (reported > 0 ? found != test.after : !test.before.contains(found))
                faults << test.into + QString(" holds ") + found;
            if (reported > 0 && !test.fails && QFile::exists(after + '/' + test.into + "/leftover.txt"))
                faults << "a file that the backup does not hold is left";
            return faults;
        });
    }
}

// A disk may also keep each rename as soon as it is made, before its folder is synced; files saved together
// are then whole once the program has finished what the cut interrupted, as it does before it reads them.
struct RenamesLastingAtOnce {
    explicit RenamesLastingAtOnce(PowerCut& cut, std::function<bool(const QString& to)> refuses = {})
        : cut_(cut)
    {
        cut.calls.refusesRename = [&cut, refuses](const QString& to) {
            cut.disk.writesBack();
            return refuses && refuses(to);
        };
    }
    ~RenamesLastingAtOnce() { cut_.calls.refusesRename = nullptr; }

    // What the program does before it reads files saved together there.
    static void finish(const QString& root, const QStringList& folders)
    {
        for (const QString& folder : folders)
            StagedFiles::finishInterrupted(root + '/' + folder);
    }

private:
    PowerCut& cut_;
};

TEST_F(PowerCutsInMaintenance, BackUpOrRestoreWholeThoughEachRenameLastsAtOnce)
{
    struct Case {
        const char* kind;
        maintenance::Folders folders;
        const char* into;
        QStringList before;
        QString after;
        bool fails = false;
    };
    // A restore puts the data in place first, and then the settings and the other files together.
    const Case cases[] = {
        {"backup, each rename lasting", {"data", "bak"}, "bak", {"舊舊舊", "新新新"}, "新新新"},
        {"restore, each rename lasting", {"bak", "data"}, "data", {"新新新", "舊新新", "舊舊舊"}, "舊舊舊"},
        {"restore that fails, each rename lasting",
         {"bak", "data"},
         "data",
         {"新新新", "舊新新", "舊舊舊"},
         "舊新新",
         true},
    };
    for (const Case& test : cases) {
        if (QString(test.into) == "data") {
            become("舊");
            office.writeFile("data/notes.txt", "舊");
            maintenance::backUp(session(), {"data", "bak"});
            become("新");
            office.writeFile("data/notes.txt", "新");
        }
        PowerCut cut(root(), {"data", "bak"});
        session().closeStore();
        {
            const RenamesLastingAtOnce lasting(
                cut, [&](const QString& to) { return test.fails && to.endsWith("sysinit.ovl"); });
            const auto run =
                QString(test.kind).startsWith("backup") ? maintenance::backUp : maintenance::restore;
            try {
                run(session(), test.folders, {});
                EXPECT_FALSE(test.fails) << test.kind;
            } catch (const Failure&) {
                EXPECT_TRUE(test.fails) << test.kind;
            }
            cut.disk.saveReported();
            session().closeStore();
        }
        cutEverywhere(test.kind, cut.disk, [&](const QString& after, int reported) -> QStringList {
            RenamesLastingAtOnce::finish(after, {"", "data", "bak"});
            QStringList faults;
            if (const QString found = stateIn(after, test.into);
                reported > 0 ? found != test.after : !test.before.contains(found))
                faults << test.into + QString(" holds ") + found;
            const auto listed = ListedFiles::read(after + "/bak/semox.db.list");
            if (!listed || listed->damaged() || !(listed->missing() + listed->changed()).isEmpty())
                faults << "the backup's files are not those that it lists";
            return faults;
        });
    }
}

TEST_F(PowerCutsInMaintenance, ImportOrExportEmployeesAllOrNothing)
{
    const maintenance::EmployeeSelection everybody{{{}, Office::today()}, {"", "ZZ"}};
    office.add("SALES", {{{"salesno", "A1"}, {"remark", "舊"}}, {{"salesno", "A2"}, {"remark", "舊"}}});
    const QString sent = root() + "/bak/sent";
    makeFolder(sent);
    maintenance::exportEmployees(office.store(), everybody, {sent, DateFormat::Roc, Office::today()});
    const QStringList names = QDir(sent).entryList(QDir::Files);
    ASSERT_GE(names.size(), 5);
    const auto contents = [&](const QString& folder) {
        std::map<QString, QByteArray> files;
        for (const QString& name : names)
            files[name] = held(folder + '/' + name);
        return files;
    };
    for (const bool fails : {false, true}) {
        const auto before = contents(sent);
        office.store().from("SALES").update({{"remark", fails ? "更新" : "新"}});
        // What the save would write.
        const QString scratch = root() + "/bak/" + (fails ? "failed" : "wanted");
        makeFolder(scratch);
        maintenance::exportEmployees(office.store(), everybody, {scratch, DateFormat::Roc, Office::today()});
        const auto wanted = contents(scratch);
        ASSERT_NE(wanted, before);

        PowerCut cut(root(), {"bak", "bak/sent"});
        // The last file, once the others are in place; the failure is reported as a save is.
        if (fails)
            cut.calls.refusesRename = [&](const QString& to) {
                const bool refused = to.endsWith(names.back());
                if (refused)
                    cut.disk.writesBack();
                return refused;
            };
        try {
            maintenance::exportEmployees(office.store(), everybody, {sent, DateFormat::Roc, Office::today()});
            EXPECT_FALSE(fails);
        } catch (const Failure&) {
            EXPECT_TRUE(fails);
        }
        cut.disk.saveReported();
        const auto told = fails ? before : wanted;
        EXPECT_EQ(contents(sent), told);
        cutEverywhere(fails ? "employee export that fails" : "employee export", cut.disk,
                      [&](const QString& after, int reported) {
                          QStringList faults;
                          const auto found = contents(after + "/bak/sent");
                          for (const QString& name : names)
                              if (reported > 0 ? found.at(name) != told.at(name)
                                               : found.at(name) != before.at(name) &&
                                                     found.at(name) != wanted.at(name))
                                  faults << name + (reported > 0 ? " is not what the clerk was told"
                                                                 : " is neither the old file nor the new");
                          return faults;
                      });
    }

    const QStringList exported{"A1|新", "A2|新"}; // as the last export that succeeded wrote them
    office.store().from("SALES").remove();
    const QString table = sent + '/' + names.filter("B1.DBF", Qt::CaseInsensitive).first();
    PowerCut cut(root(), {"data"});
    session().closeStore();
    maintenance::importEmployees(office.store(), table);
    cut.disk.saveReported();
    session().closeStore();
    cutEverywhere("employee import", cut.disk, [&](const QString& after, int reported) {
        Store store(Installation(after).dataFile(), catalogue());
        const QStringList found = listed(store.from("SALES").rows(), {"salesno", "remark"});
        return found == exported || (reported == 0 && found.isEmpty())
                   ? QStringList()
                   : QStringList{"the employees are " + found.join(',')};
    });
}
TEST_F(PowerCutsInMaintenance, ExportEmployeesWholeThoughEachRenameLastsAtOnce)
{
    const maintenance::EmployeeSelection everybody{{{}, Office::today()}, {"", "ZZ"}};
    office.add("SALES", {{{"salesno", "A1"}, {"remark", "舊"}}, {{"salesno", "A2"}, {"remark", "舊"}}});
    office.add("SAFAM", {{{"salesno", "A1"}, {"line_no", 1}}});
    const auto exportInto = [&](const QString& folder) {
        makeFolder(folder);
        maintenance::exportEmployees(office.store(), everybody, {folder, DateFormat::Roc, Office::today()});
    };
    const auto contents = [](const QString& folder, const QStringList& names) {
        std::map<QString, QByteArray> files;
        for (const QString& name : names)
            files[name] = held(folder + '/' + name);
        return files;
    };
    const QString sent = root() + "/bak/sent";
    exportInto(sent);
    const QStringList names = QDir(sent).entryList(QDir::Files);
    ASSERT_GE(names.size(), 5);
    const auto before = contents(sent, names);
    // Two of its tables change, so that a mix would show.
    office.store().from("SALES").update({{"remark", "新"}});
    office.store().from("SAFAM").update({{"line_no", 2}});
    exportInto(root() + "/bak/wanted");
    const auto wanted = contents(root() + "/bak/wanted", names);
    ASSERT_NE(wanted, before);

    PowerCut cut(root(), {"bak", "bak/sent"});
    {
        const RenamesLastingAtOnce lasting(cut);
        exportInto(sent);
        cut.disk.saveReported();
    }
    cutEverywhere("employee export, each rename lasting", cut.disk, [&](const QString& after, int reported) {
        RenamesLastingAtOnce::finish(after, {"bak/sent"});
        const auto found = contents(after + "/bak/sent", names);
        return found == wanted || (reported == 0 && found == before)
                   ? QStringList()
                   : QStringList{"the export is neither the earlier one whole nor the new one"};
    });
}

TEST_F(PowerCuts, KeepEveryAuditRowReported)
{
    const Office office(root());
    office.setFlag({1, 104}, "1");
    QFile::remove(session().installation().auditFile());
    PowerCut cut(root(), {});
    for (const QString note : {"一", "二", "三"}) {
        insertlog(session(), {"發放", "B0001", "SAVEBTN", "Y", note});
        cut.disk.saveReported();
    }
    cutEverywhere("audit log", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const QString file = Installation(after).auditFile();
        if (!QFile::exists(file))
            return reported == 0 ? QStringList() : QStringList{"the log is gone"};
        Store log(file, auditCatalogue());
        if (const QStringList problems = integrityCheck(log); !problems.isEmpty())
            return problems;
        const QStringList notes = listed(log.from("sysvqlog").rows(), {"transnote"});
        return notes.size() >= reported && QStringList{"一", "二", "三"}.mid(0, notes.size()) == notes
                   ? QStringList()
                   : QStringList{"the log holds " + notes.join(',')};
    });
}

} // namespace
} // namespace semox::stress
