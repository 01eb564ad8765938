// A disk that the power may leave at any step of what the program does, kept as strictly as a real disk may
// keep it: of each file what was synced and any part of what was written since, the last page perhaps half
// written; of each folder the names that it held when it was last synced, and any of the changes to its
// names since, in the order they were made, whether or not the files they name were synced. The disk learns
// what happened from the calls themselves: SQLite's through a file layer of its own, the program's other
// files through the calls behind its one door to the disk.
//
// A case runs its saves while a PowerCut lives, tells the disk of each save that the clerk was told was
// done (saveReported), and then hands cutEverywhere a check of what must still hold on a disk that a cut
// left, given how many saves had been reported.
#pragma once

#include "platform/files/disk.h"

#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace semox::stress {

class Disk {
public:
    using Node = int; // a file or a folder, whatever names it
    struct Entry {
        QString name;
        Node node;
    };
    using Listing = std::map<QString, Entry>; // by the key of the name

    // One change to the names of a folder or two: what was made has no origin, what was removed no
    // destination, and a rename has both, and lands whole or not at all.
    struct NameChange {
        Node fromFolder = 0;
        QString fromKey;
        Node toFolder = 0;
        Entry to;
    };
    // Written to a file since its last sync: bytes at an offset, or a new length when `length` is set.
    struct Write {
        qint64 offset = 0;
        QByteArray bytes;
        qint64 length = -1;
    };

    // What a cut may find, whatever of it reached the disk.
    struct State {
        std::map<Node, Listing> folders;  // as each was when last synced
        std::vector<NameChange> changes;  // since, in the order they were made
        std::map<Node, QByteArray> files; // as each was when last synced
        std::map<Node, std::vector<Write>> unsynced;
    };
    struct Way; // how much of what a cut found the disk kept
    struct Cut {
        qint64 step;
        int reported; // the saves that the clerk had been told were done
        State state;
        int times = 1; // the steps before which the power could go and leave this state
        // Whether nothing but writes to files lies between this cut and the next. As the disk may keep any
        // part of what was written, the next cut may leave whatever this one may, and this one is tried only
        // as it stands: with all that was written.
        bool beforeMoreWrites = false;
    };

    // Of the folders below the root, those named and every one made in them from now on. What they hold
    // now is on the disk.
    Disk(const QString& root, const QStringList& below);

    bool tracks(const QString& path) const;

    // Before each step that could be the last.
    void step();
    void saveReported() { ++reported_; }

    void made(const QString& path, bool folder);
    void renamed(const QString& from, const QString& to);
    void removed(const QString& path);
    void wrote(const QString& path, qint64 offset, QByteArray bytes);
    void truncated(const QString& path, qint64 length);
    void synced(const QString& path, const QByteArray& bytes);
    void folderSynced(const QString& path);
    // A disk may write out the changes to its folders at any time, unasked.
    void writesBack();

    // Every cut, and one after the last step.
    const std::vector<Cut>& cuts();

    // What the root would hold, by the path of each file within it (none for a folder).
    using Image = std::map<QString, std::optional<QByteArray>>;
    // The ways in which the disk may have kept what a cut found; the source says why these.
    static int ways();
    static bool triedBeforeMoreWrites(int way);
    static QString wayName(int way);
    Image imageOf(const Cut& cut, int way) const;
    static void writeOut(const Image& image, const QString& into);

    QStringList strays; // names that came or went by another way than the calls watched here

private:
    struct Place {
        Node folder;
        QString name, key;
    };
    std::optional<Place> placeOf(const QString& path) const;
    std::optional<Node> folderAt(const QString& path) const;
    Node find(const QString& path);
    void change(const NameChange& change);
    QByteArray contentsOf(const State& state, Node node, const Way& way) const;
    void place(const State& state, const std::map<Node, Listing>& folders, const Way& way, Node folder,
               const QString& prefix, Image& image) const;

    QString root_;
    std::map<Node, Listing> live_; // of the folders that it follows
    std::map<Node, bool> isFolder_;
    State lasting_;
    Node next_ = 2; // the root is 1
    qint64 state_ = 0;
    int reported_ = 0;
    bool onlyWritten_ = false; // since the last cut

    std::vector<Cut> cuts_;
};

// SQLite's usual file system over the disk, for as long as it lives.
class PowerCutFiles {
public:
    explicit PowerCutFiles(Disk& disk);
    ~PowerCutFiles();
    PowerCutFiles(const PowerCutFiles&) = delete;
    PowerCutFiles& operator=(const PowerCutFiles&) = delete;

    struct File;

private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* name, int syncFolder);
    static int write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset);
    static int truncate(sqlite3_file* file, sqlite3_int64 size);
    static int sync(sqlite3_file* file, int flags);
    static const sqlite3_io_methods methods;

    Disk& disk_;
    sqlite3_vfs* usual_;
    sqlite3_vfs vfs_{};
};

// The system's calls behind the program's door to the disk, told to the disk; and, when a test wants one, a
// failure in place of a call.
class PowerCutCalls final : public DiskCalls {
public:
    explicit PowerCutCalls(Disk& disk);
    ~PowerCutCalls() override;
    PowerCutCalls(const PowerCutCalls&) = delete;
    PowerCutCalls& operator=(const PowerCutCalls&) = delete;

    // Whether the rename to that path fails, as a file that another program holds open would make it.
    std::function<bool(const QString& to)> refusesRename;

    std::error_code open(const QString& path, Opening opening, Handle& handle) override;
    std::error_code write(Handle handle, qint64 offset, QByteArrayView bytes) override;
    std::error_code sync(Handle handle) override;
    void close(Handle handle) override;
    std::error_code rename(const QString& from, const QString& to) override;
    std::error_code remove(const QString& path) override;
    std::error_code makeFolder(const QString& path) override;
    std::error_code syncFolder(const QString& path) override;

private:
    void stepFor(const QString& path);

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

// Each disk that a cut may leave, written out as the folder it was, to `check`, which says what is wrong.
// Prints the figures of the kind: the steps cut before, the disks checked and those that lost a save.
void cutEverywhere(const char* kind, Disk& disk,
                   const std::function<QStringList(const QString& root, int reported)>& check);

// The bytes of the file, or a word for its absence.
QByteArray held(const QString& path);

} // namespace semox::stress
