#include "stress/power_cut.h"

#include "platform/files/atomic_file.h"
#include "platform/values/failure.h"
#include "support/printers.h"
#include "support/system.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace semox::stress {
namespace {

// The same file however a call names it.
QString keyOf(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    return onWindows ? clean.toLower() : clean;
}

QString nameOf(const QString& path)
{
    return QFileInfo(QDir::fromNativeSeparators(path)).fileName();
}

QString nameKey(const QString& name)
{
    return onWindows ? name.toLower() : name;
}

// Locks hold nothing that a cut could lose, and are made by Qt's own means.
bool isLock(const QString& name)
{
    return name.endsWith(".lck", Qt::CaseInsensitive) || name.endsWith(".rmlock", Qt::CaseInsensitive);
}

void apply(std::map<Disk::Node, Disk::Listing>& folders, const Disk::NameChange& change)
{
    if (change.fromFolder)
        folders[change.fromFolder].erase(change.fromKey);
    if (change.toFolder)
        folders[change.toFolder][nameKey(change.to.name)] = change.to;
}

// A disk writes a sector whole or not at all, and a page of several sectors in any order.
constexpr qint64 pageSize = 4096;
constexpr qint64 sectorSize = 512;
constexpr int sectorsInAPage = int(pageSize / sectorSize);
constexpr quint64 seed = 20261229;

quint64 mixed(quint64 value)
{
    value += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

} // namespace

// How much of what was not yet synced a way keeps: of the changes to names, the first none, half or all of
// them; of each file's pages written since its sync, none, all, every other one, or those that chance picks;
// the file's length as synced or as written; and the last page written whole or torn.
//
// Why these: a save that is sound syncs a file before any name leads to it, and syncs the folder before it
// says the save is done. Keeping the names but none of the contents finds a file that was renamed, made or
// replaced before it was synced; keeping the contents but none of the names finds a folder that was never
// synced, or a file written in place whose half-written state becomes visible; all or nothing are the two
// states that a sound save moves between. Every other page finds a file that relies on its pages arriving
// together, which is what a data file without its journal does, and what a file written in place over the
// old one does. The torn last page finds a header rewritten in place (the journal's) that is trusted whole.
// Half the names finds a set of files put in place one by one whose folder was not synced between them. The
// chance ways mix all of these, and fill the space that a longer file gained but whose pages were not kept
// with what a disk may leave there; the seed is fixed, and a way's choices depend only on the step and the
// file, so a failing cut fails again in the same way. A page written twice between syncs is kept as synced
// or as last written, never as it was in between.
struct Disk::Way {
    enum class Share { None, Half, All, Even, Odd, Chance };
    const char* name;
    Share names;
    Share pages;
    bool newLength;
    int tornSectors; // of the last page written, in the ways that tear it
    quint64 dice = 0;

    bool chance() const { return names == Share::Chance; }
    quint64 roll(quint64 a, quint64 b) const { return mixed(dice ^ mixed(a * 0x100000001b3 + b)); }

    size_t namesKept(size_t changes) const
    {
        switch (names) {
        case Share::None:
            return 0;
        case Share::Half:
            return changes / 2;
        case Share::Chance:
            return size_t(roll(0, 0) % (changes + 1));
        default:
            return changes;
        }
    }
    bool keepsPage(Node node, qint64 page) const
    {
        switch (pages) {
        case Share::None:
            return false;
        case Share::Even:
            return page % 2 == 0;
        case Share::Odd:
            return page % 2 == 1;
        case Share::Chance:
            return roll(node, quint64(page) + 3) % 2 == 0;
        default:
            return true;
        }
    }
    bool keepsLength(Node node) const { return chance() ? roll(node, 1) % 2 == 0 : newLength; }
    // Of the last page written, the sectors that reached the disk, if not all of them.
    int tornAt(Node node) const
    {
        if (!chance())
            return tornSectors;
        const quint64 rolled = roll(node, 2);
        return rolled % 2 == 0 ? int(rolled / 2 % (sectorsInAPage - 1)) + 1 : 0;
    }
    char fill(Node node, qint64 at) const { return chance() ? char(roll(node, quint64(at) << 8)) : '\0'; }
};

namespace {

using Share = Disk::Way::Share;
const Disk::Way ways[] = {
    {"only what was synced", Share::None, Share::None, false, 0},
    {"all that was written", Share::All, Share::All, true, 0},
    {"the names before the contents", Share::All, Share::None, false, 0},
    {"the contents before the names", Share::None, Share::All, true, 0},
    {"every other page", Share::All, Share::Even, true, 0},
    {"the other pages and half the names", Share::Half, Share::Odd, true, 0},
    {"the last page torn", Share::All, Share::All, true, sectorsInAPage / 2},
    {"chance 1", Share::Chance, Share::Chance, true, 0, 1},
    {"chance 2", Share::Chance, Share::Chance, true, 0, 2},
    {"chance 3", Share::Chance, Share::Chance, true, 0, 3},
};

} // namespace

Disk::Disk(const QString& root, const QStringList& below) : root_(keyOf(root))
{
    live_[1];
    isFolder_[1] = true;
    for (const QString& folder : QStringList{""} + below) {
        const QString path = QDir::cleanPath(root + '/' + folder);
        Node node = 1;
        if (!folder.isEmpty()) {
            const std::optional<Place> place = placeOf(path);
            if (!place || !live_[place->folder].contains(place->key))
                continue; // made later, and followed then
            node = live_[place->folder].at(place->key).node;
            live_[node];
        }
        for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                               QDir::Hidden | QDir::System)) {
            const Node made = next_++;
            live_[node][nameKey(entry.fileName())] = {entry.fileName(), made};
            isFolder_[made] = entry.isDir();
            if (!entry.isDir())
                lasting_.files[made] = readFile(entry.filePath());
        }
    }
    lasting_.folders = live_;
}

std::optional<Disk::Place> Disk::placeOf(const QString& path) const
{
    const QString key = keyOf(path);
    if (!key.startsWith(root_ + '/'))
        return std::nullopt;
    const QStringList parts = key.mid(root_.size() + 1).split('/');
    Node folder = 1;
    for (const QString& part : parts.mid(0, parts.size() - 1)) {
        const auto listing = live_.find(folder);
        const auto entry = listing->second.find(part);
        if (entry == listing->second.end() || !isFolder_.at(entry->second.node))
            return std::nullopt;
        folder = entry->second.node;
        if (!live_.contains(folder))
            return std::nullopt;
    }
    const QString name = nameOf(path);
    return Place{folder, name, nameKey(name)};
}

std::optional<Disk::Node> Disk::folderAt(const QString& path) const
{
    if (keyOf(path) == root_)
        return 1;
    const std::optional<Place> place = placeOf(path);
    if (!place)
        return std::nullopt;
    const Listing& listing = live_.at(place->folder);
    const auto entry = listing.find(place->key);
    if (entry == listing.end() || !live_.contains(entry->second.node))
        return std::nullopt;
    return entry->second.node;
}

bool Disk::tracks(const QString& path) const
{
    return placeOf(path).has_value();
}

void Disk::step()
{
    if (!cuts_.empty() && cuts_.back().step == state_ && cuts_.back().reported == reported_) {
        ++cuts_.back().times;
        return;
    }
    if (!cuts_.empty() && onlyWritten_ && cuts_.back().reported == reported_)
        cuts_.back().beforeMoreWrites = true;
    onlyWritten_ = true;
    cuts_.push_back(Cut{state_, reported_, lasting_});
}

void Disk::change(const NameChange& change)
{
    lasting_.changes.push_back(change);
    ++state_;
    onlyWritten_ = false;
}

void Disk::made(const QString& path, bool folder)
{
    const std::optional<Place> place = placeOf(path);
    if (!place)
        return;
    const Node node = next_++;
    isFolder_[node] = folder;
    if (folder)
        live_[node];
    const Entry entry{place->name, node};
    live_[place->folder][place->key] = entry;
    change({0, {}, place->folder, entry});
}

Disk::Node Disk::find(const QString& path)
{
    const std::optional<Place> place = placeOf(path);
    if (!live_.at(place->folder).contains(place->key))
        made(path, false); // written by a library, by its name
    return live_.at(place->folder).at(place->key).node;
}

void Disk::renamed(const QString& from, const QString& to)
{
    const std::optional<Place> source = placeOf(from), target = placeOf(to);
    if (!source || !live_.at(source->folder).contains(source->key)) {
        // Written by a library by its name, and so not known to have been synced.
        if (target) {
            made(to, QFileInfo(to).isDir());
            if (!QFileInfo(to).isDir())
                wrote(to, 0, readFile(to));
        }
        return;
    }
    if (!target) {
        removed(from);
        return;
    }
    const Node node = live_.at(source->folder).at(source->key).node;
    live_.at(source->folder).erase(source->key);
    const Entry entry{target->name, node};
    live_.at(target->folder)[target->key] = entry;
    change({source->folder, source->key, target->folder, entry});
}

void Disk::removed(const QString& path)
{
    const std::optional<Place> place = placeOf(path);
    if (!place || !live_.at(place->folder).erase(place->key))
        return;
    change({place->folder, place->key, 0, {}});
}

void Disk::wrote(const QString& path, qint64 offset, QByteArray bytes)
{
    lasting_.unsynced[find(path)].push_back({offset, std::move(bytes)});
    ++state_;
}

void Disk::truncated(const QString& path, qint64 length)
{
    onlyWritten_ = false;
    lasting_.unsynced[find(path)].push_back({0, {}, length});
    ++state_;
}

void Disk::synced(const QString& path, const QByteArray& bytes)
{
    onlyWritten_ = false;
    const Node node = find(path);
    lasting_.files[node] = bytes;
    lasting_.unsynced.erase(node);
    ++state_;
}

void Disk::folderSynced(const QString& path)
{
    const std::optional<Node> folder = folderAt(path);
    if (!folder)
        return;
    onlyWritten_ = false;
    std::erase_if(lasting_.changes, [&](const NameChange& change) {
        const bool lands = change.fromFolder == *folder || change.toFolder == *folder;
        if (lands)
            apply(lasting_.folders, change);
        return lands;
    });
    ++state_;
    QStringList real;
    for (const QString& name :
         QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (!isLock(name))
            real << nameKey(name);
    QStringList known;
    for (const auto& [key, entry] : live_.at(*folder))
        if (!isLock(entry.name))
            known << key;
    real.sort();
    if (real != known)
        strays << QString("%1 holds %2, the calls made %3").arg(path, real.join(','), known.join(','));
}

void Disk::writesBack()
{
    onlyWritten_ = false;
    for (const NameChange& change : lasting_.changes)
        apply(lasting_.folders, change);
    lasting_.changes.clear();
    ++state_;
}

const std::vector<Disk::Cut>& Disk::cuts()
{
    step();
    return cuts_;
}

int Disk::ways()
{
    return int(std::size(semox::stress::ways));
}

// A cut between writes is tried only as it is, since the one after the writes may keep any part of them.
bool Disk::triedBeforeMoreWrites(int way)
{
    return std::string_view(semox::stress::ways[way].name) == "all that was written";
}

QString Disk::wayName(int way)
{
    return semox::stress::ways[way].name;
}

QByteArray Disk::contentsOf(const State& state, Node node, const Way& way) const
{
    const auto found = state.files.find(node);
    const QByteArray synced = found != state.files.end() ? found->second : QByteArray();
    const auto writes = state.unsynced.find(node);
    if (writes == state.unsynced.end() || writes->second.empty())
        return synced;

    QByteArray written = synced;
    std::set<qint64> pages;
    qint64 lastPage = -1;
    for (const Write& write : writes->second) {
        if (write.length >= 0) {
            written.resize(write.length, '\0');
            continue;
        }
        if (written.size() < write.offset + write.bytes.size())
            written.resize(write.offset + write.bytes.size(), '\0');
        written.replace(write.offset, write.bytes.size(), write.bytes);
        if (write.bytes.isEmpty())
            continue;
        lastPage = (write.offset + write.bytes.size() - 1) / pageSize;
        for (qint64 page = write.offset / pageSize; page <= lastPage; ++page)
            pages.insert(page);
    }

    const qint64 length = way.keepsLength(node) ? written.size() : synced.size();
    QByteArray kept = synced.left(length);
    for (qint64 at = kept.size(); at < length; ++at)
        kept.append(way.fill(node, at));
    const int torn = way.tornAt(node);
    for (const qint64 page : pages) {
        const qint64 start = page * pageSize;
        if (!way.keepsPage(node, page) || start >= std::min<qint64>(length, written.size()))
            continue;
        const qint64 reached = page == lastPage && torn > 0 ? torn * sectorSize : pageSize;
        const qint64 end = std::min({start + reached, length, qint64(written.size())});
        kept.replace(start, end - start, written.mid(start, end - start));
    }
    return kept;
}

void Disk::place(const State& state, const std::map<Node, Listing>& folders, const Way& way, Node folder,
                 const QString& prefix, Image& image) const
{
    const auto listing = folders.find(folder);
    if (listing == folders.end())
        return;
    for (const auto& [key, entry] : listing->second) {
        const QString path = prefix + entry.name;
        if (isFolder_.at(entry.node)) {
            image[path] = std::nullopt;
            place(state, folders, way, entry.node, path + '/', image);
        } else {
            image[path] = contentsOf(state, entry.node, way);
        }
    }
}

Disk::Image Disk::imageOf(const Cut& cut, int index) const
{
    Way way = semox::stress::ways[index];
    if (way.chance())
        way.dice = mixed(seed ^ mixed(quint64(cut.step) * 16 + way.dice));
    std::map<Node, Listing> folders = cut.state.folders;
    const size_t kept = way.namesKept(cut.state.changes.size());
    for (size_t change = 0; change < kept; ++change)
        apply(folders, cut.state.changes[change]);
    Image image;
    place(cut.state, folders, way, 1, "", image);
    return image;
}

void Disk::writeOut(const Image& image, const QString& into)
{
    // What a check or an earlier disk left goes, and the rest is written over, since making files and
    // folders anew for each of thousands of disks is what would take the time.
    QStringList gone;
    for (QDirIterator entries(into, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        const QString path = entries.next();
        const auto wanted = image.find(QDir(into).relativeFilePath(path));
        if (wanted == image.end() || wanted->second.has_value() == entries.fileInfo().isDir())
            gone << path;
    }
    for (const QString& path : gone)
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    for (const auto& [name, bytes] : image) {
        const QString path = into + '/' + name;
        if (!bytes) {
            QDir().mkpath(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(*bytes) != bytes->size())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// SQLite's own file, with the one that this layer adds around it.
struct PowerCutFiles::File {
    sqlite3_file base;
    sqlite3_file* usual;
    Disk* disk; // null for a file that it does not keep
    QString path;
    bool newJournal; // whose first sync also syncs its folder, as SQLite's usual files do
};

namespace {

constexpr size_t fileSize = (sizeof(PowerCutFiles::File) + 15) / 16 * 16;

PowerCutFiles::File& of(sqlite3_file* file)
{
    return *reinterpret_cast<PowerCutFiles::File*>(file);
}

sqlite3_file* usual(sqlite3_file* file)
{
    return of(file).usual;
}

QByteArray contents(sqlite3_file* file)
{
    sqlite3_int64 size = 0;
    usual(file)->pMethods->xFileSize(usual(file), &size);
    QByteArray bytes(qsizetype(size), '\0');
    if (size > 0)
        usual(file)->pMethods->xRead(usual(file), bytes.data(), int(size), 0);
    return bytes;
}

} // namespace

PowerCutFiles::PowerCutFiles(Disk& disk) : disk_(disk), usual_(sqlite3_vfs_find(nullptr))
{
    static const auto usualOf = [](sqlite3_vfs* vfs) {
        return static_cast<PowerCutFiles*>(vfs->pAppData)->usual_;
    };
    vfs_.iVersion = 2;
    vfs_.szOsFile = int(fileSize + usual_->szOsFile);
    vfs_.mxPathname = usual_->mxPathname;
    vfs_.zName = "powercut";
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    vfs_.xDelete = remove;
    vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        return usualOf(vfs)->xAccess(usualOf(vfs), name, flags, result);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return usualOf(vfs)->xFullPathname(usualOf(vfs), name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) {
        return usualOf(vfs)->xDlOpen(usualOf(vfs), name);
    };
    vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* out) {
        usualOf(vfs)->xDlError(usualOf(vfs), size, out);
    };
    vfs_.xDlSym = [](sqlite3_vfs* vfs, void* library, const char* symbol) {
        return usualOf(vfs)->xDlSym(usualOf(vfs), library, symbol);
    };
    vfs_.xDlClose = [](sqlite3_vfs* vfs, void* library) { usualOf(vfs)->xDlClose(usualOf(vfs), library); };
    vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
        return usualOf(vfs)->xRandomness(usualOf(vfs), size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* vfs, int micro) { return usualOf(vfs)->xSleep(usualOf(vfs), micro); };
    vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) {
        return usualOf(vfs)->xCurrentTime(usualOf(vfs), now);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
        return usualOf(vfs)->xGetLastError(usualOf(vfs), size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
        return usualOf(vfs)->xCurrentTimeInt64(usualOf(vfs), now);
    };
    sqlite3_vfs_register(&vfs_, 1);
}

PowerCutFiles::~PowerCutFiles()
{
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(usual_, 1);
}

int PowerCutFiles::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    PowerCutFiles& self = *static_cast<PowerCutFiles*>(vfs->pAppData);
    const QString path = name ? QString::fromUtf8(name) : QString();
    Disk* disk = !path.isEmpty() && self.disk_.tracks(path) ? &self.disk_ : nullptr;
    const bool existed = QFileInfo::exists(path);
    auto* inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileSize);
    inner->pMethods = nullptr;
    if (disk && !existed)
        disk->step();
    const int code = self.usual_->xOpen(self.usual_, name, inner, flags, outFlags);
    new (file) File{{inner->pMethods ? &methods : nullptr},
                    inner,
                    disk,
                    path,
                    !existed && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0};
    if (code == SQLITE_OK && disk && !existed)
        disk->made(path, false);
    return code;
}

int PowerCutFiles::remove(sqlite3_vfs* vfs, const char* name, int syncFolder)
{
    PowerCutFiles& self = *static_cast<PowerCutFiles*>(vfs->pAppData);
    const QString path = QString::fromUtf8(name);
    Disk* disk = self.disk_.tracks(path) ? &self.disk_ : nullptr;
    if (disk)
        disk->step();
    const int code = self.usual_->xDelete(self.usual_, name, syncFolder);
    if (code == SQLITE_OK && disk) {
        disk->removed(path);
        if (syncFolder) {
            disk->step();
            disk->folderSynced(QFileInfo(path).absolutePath());
        }
    }
    return code;
}

int PowerCutFiles::write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset)
{
    File& kept = of(file);
    if (kept.disk)
        kept.disk->step();
    const int code = kept.usual->pMethods->xWrite(kept.usual, bytes, size, offset);
    if (code == SQLITE_OK && kept.disk)
        kept.disk->wrote(kept.path, offset, QByteArray(static_cast<const char*>(bytes), size));
    return code;
}

int PowerCutFiles::truncate(sqlite3_file* file, sqlite3_int64 size)
{
    File& kept = of(file);
    if (kept.disk)
        kept.disk->step();
    const int code = kept.usual->pMethods->xTruncate(kept.usual, size);
    if (code == SQLITE_OK && kept.disk)
        kept.disk->truncated(kept.path, size);
    return code;
}

int PowerCutFiles::sync(sqlite3_file* file, int flags)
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

const sqlite3_io_methods PowerCutFiles::methods{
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
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = [](sqlite3_file* file,
                    sqlite3_int64* size) { return usual(file)->pMethods->xFileSize(usual(file), size); },
    .xLock = [](sqlite3_file* file, int level) { return usual(file)->pMethods->xLock(usual(file), level); },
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

PowerCutCalls::PowerCutCalls(Disk& disk) : disk_(disk)
{
    useDiskCalls(this);
}

PowerCutCalls::~PowerCutCalls()
{
    useDiskCalls(nullptr);
}

void PowerCutCalls::stepFor(const QString& path)
{
    if (disk_.tracks(path))
        disk_.step();
}

std::error_code PowerCutCalls::open(const QString& path, Opening opening, Handle& handle)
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

std::error_code PowerCutCalls::write(Handle handle, qint64 offset, QByteArrayView bytes)
{
    const QString& path = open_.at(handle);
    stepFor(path);
    const std::error_code error = system_.write(handle, offset, bytes);
    if (!error && disk_.tracks(path))
        disk_.wrote(path, offset, bytes.toByteArray());
    return error;
}

std::error_code PowerCutCalls::sync(Handle handle)
{
    const QString& path = open_.at(handle);
    stepFor(path);
    const std::error_code error = system_.sync(handle);
    if (!error && disk_.tracks(path))
        disk_.synced(path, readFile(path));
    return error;
}

void PowerCutCalls::close(Handle handle)
{
    open_.erase(handle);
    system_.close(handle);
}

std::error_code PowerCutCalls::rename(const QString& from, const QString& to)
{
    if (disk_.tracks(from) || disk_.tracks(to))
        disk_.step();
    if (refusesRename && refusesRename(to))
        return std::make_error_code(std::errc::permission_denied);
    const std::error_code error = system_.rename(from, to);
    if (!error)
        disk_.renamed(from, to);
    return error;
}

std::error_code PowerCutCalls::remove(const QString& path)
{
    stepFor(path);
    const std::error_code error = system_.remove(path);
    if (!error)
        disk_.removed(path);
    return error;
}

std::error_code PowerCutCalls::makeFolder(const QString& path)
{
    stepFor(path);
    const std::error_code error = system_.makeFolder(path);
    if (!error)
        disk_.made(path, true);
    return error;
}

std::error_code PowerCutCalls::syncFolder(const QString& path)
{
    const bool tracked = disk_.tracks(path + "/x");
    if (tracked)
        disk_.step();
    const std::error_code error = system_.syncFolder(path);
    if (!error && tracked)
        disk_.folderSynced(path);
    return error;
}

namespace {

// Two quick hashes with different seeds, enough to tell thousands of disks apart.
QByteArray digestOf(const Disk::Image& image)
{
    QByteArray digest;
    for (const size_t seed : {size_t(1), size_t(2)}) {
        size_t hash = seed;
        for (const auto& [name, bytes] : image)
            hash = qHashMulti(hash, name, bytes ? qHash(*bytes, seed) : 0, bytes ? bytes->size() : -1);
        digest.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    }
    return digest;
}

// What SQLite says of a data file: whether it is whole, and every row of every table, which is all that a
// reader can see of it. Pages that were free and were written without being journaled differ from disk to
// disk and say nothing.
QByteArray seenThrough(sqlite3* connection)
{
    QByteArray seen;
    const auto gather = [&](const QByteArray& query) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, query.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            seen += "(" + query + ": " + sqlite3_errmsg(connection) + ")";
            return;
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                seen += QByteArray::number(sqlite3_column_type(statement, column)) + ':' +
                        QByteArray(bytes, sqlite3_column_bytes(statement, column)).toBase64() + ',';
            }
            seen += '\n';
        }
        if (code != SQLITE_DONE)
            seen += QByteArray("(") + sqlite3_errmsg(connection) + ")";
        sqlite3_finalize(statement);
    };
    gather("PRAGMA integrity_check");
    gather("PRAGMA page_size");
    gather("PRAGMA user_version");
    gather("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name");
    QByteArrayList tables;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name",
                           -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables << reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    for (const QByteArray& table : tables)
        gather("SELECT * FROM \"" + QByteArray(table).replace('"', "\"\"") + "\"");
    return seen;
}

// What each data file comes to once SQLite has opened it, as whatever opens it would first, and so rolled
// back what its journal holds. Many disks that differ in what they kept of a transaction come to the same.
// Of each file that it has read, what SQLite said of it.
using Readings = std::map<QByteArray, QByteArray>;

QByteArray recovered(const Disk::Image& image, const QString& folder, Readings& readings)
{
    Disk::Image after = image;
    for (const auto& [name, bytes] : image) {
        if (!bytes || !bytes->startsWith(QByteArrayView("SQLite format 3\0", 16)))
            continue;
        const QString path = folder + '/' + name;
        sqlite3* connection = nullptr;
        // Rolled back unsynced: the folder is thrown away, and a check that opens it again finds the same.
        const bool opened =
            sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(connection, "PRAGMA synchronous = OFF; SELECT count(*) FROM sqlite_schema", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
        if (opened) {
            const QByteArray read = readFile(path);
            const QByteArray key = digestOf({{name, read}});
            auto reading = readings.find(key);
            if (reading == readings.end())
                reading = readings.emplace(key, seenThrough(connection)).first;
            after[name] = reading->second;
        }
        sqlite3_close(connection);
        // A journal that SQLite left where it was, having read the file, is one that it will never play back.
        const QString journal = name + "-journal";
        if (!QFile::exists(folder + '/' + journal))
            after.erase(journal);
        else
            after[journal] = opened ? QByteArray("(not played back)") : readFile(folder + '/' + journal);
    }
    return digestOf(after);
}

} // namespace

void cutEverywhere(const char* kind, Disk& disk,
                   const std::function<QStringList(const QString& root, int reported)>& check)
{
    int steps = 0, stepsLosing = 0, disks = 0, lost = 0;
    QStringList faults;
    // After so many reported saves: the disks seen, and whether what each came to once opened was sound.
    std::set<std::pair<int, QByteArray>> seen;
    std::map<std::pair<int, QByteArray>, bool> sound;
    Readings readings;
    const QTemporaryDir after;
    const std::vector<Disk::Cut>& cuts = disk.cuts();
    // Of a long run of cuts between writes, such as a large file copied piece by piece, some as they stand
    // stand for the others: the cut at the end of the run may keep any part of what they wrote.
    constexpr int triedInARun = 16;
    std::vector<bool> tried(cuts.size(), true);
    for (size_t first = 0; first < cuts.size();) {
        size_t end = first;
        while (end < cuts.size() && cuts[end].beforeMoreWrites)
            ++end;
        const size_t run = end - first;
        for (size_t at = 0; at < run; ++at)
            tried[first + at] = run <= triedInARun || at * triedInARun / run != (at + 1) * triedInARun / run;
        first = end + 1;
    }
    for (size_t index = 0; index < cuts.size(); ++index) {
        const Disk::Cut& cut = cuts[index];
        steps += cut.times;
        if (!tried[index])
            continue;
        bool losing = false;
        for (int way = 0; way < Disk::ways(); ++way) {
            if (cut.beforeMoreWrites && !Disk::triedBeforeMoreWrites(way))
                continue;
            const Disk::Image image = disk.imageOf(cut, way);
            if (!seen.emplace(cut.reported, digestOf(image)).second)
                continue;
            ++disks;
            Disk::writeOut(image, after.path());
            const auto [known, first] =
                sound.emplace(std::pair(cut.reported, recovered(image, after.path(), readings)), true);
            if (first) {
                QStringList found;
                try {
                    found = check(after.path(), cut.reported);
                } catch (const Failure& failure) {
                    found << failure.message();
                }
                known->second = found.isEmpty();
                if (faults.isEmpty() && !found.isEmpty())
                    faults = QStringList{QString("cut before step %1, after %2 reported saves, keeping %3:")
                                             .arg(cut.step)
                                             .arg(cut.reported)
                                             .arg(Disk::wayName(way))} +
                             found;
            }
            if (known->second)
                continue;
            ++lost;
            losing = true;
        }
        stepsLosing += losing ? cut.times : 0;
    }
    std::cout << kind << ": " << steps << " power cuts, which may leave " << disks << " disks, "
              << sound.size() << " of them different once opened; " << lost << " disks, left by "
              << stepsLosing << " cuts, lost or damaged a save reported done\n";
    EXPECT_GT(steps, 10) << kind;
    EXPECT_EQ(lost, 0) << kind;
    EXPECT_EQ(faults.mid(0, 10), QStringList()) << kind;
    EXPECT_EQ(disk.strays, QStringList()) << kind;
}

QByteArray held(const QString& path)
{
    return QFile::exists(path) ? readFile(path) : QByteArray("(none)");
}

} // namespace semox::stress
