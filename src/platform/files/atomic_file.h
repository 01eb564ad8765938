// Reads whole files, and replaces them in one step so that nobody ever finds one half written.
#pragma once

#include "platform/values/failure.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace semox {

// What a reader takes at most of a file unless it says otherwise.
inline constexpr qint64 ordinaryReadBound = 64 << 20;

// What readFile throws for a path that names no regular file (a folder, a device, a pipe) or a file larger
// than the reader's bound. A reader that has words of its own for a damaged file says those instead.
class UnfitFile : public Failure {
public:
    enum class Cause { NotAFile, TooLarge };
    UnfitFile(const QString& message, Cause cause) : Failure(message), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// Whether the path leads, through any links, to a regular file. Asked without opening it: opening a pipe
// waits for somebody to write into it.
bool isRegularFile(const QString& path);

// All of these throw a Failure that names the path and the cause; the old file then stays as it was.
// Whatever a clerk, a layout or a site program names is read through here, whole and at most `most` bytes.
QByteArray readFile(const QString& path, qint64 most = ordinaryReadBound);
void replaceFile(const QString& path, const QByteArray& bytes);
// For writers that want a path. The temporary one lies in the same folder, has the same suffix and does
// not exist yet. Whatever the writer throws is passed on.
void replaceFile(const QString& path, const std::function<void(const QString& temporaryPath)>& write);

// A file's size and a digest of its bytes, as a list of files saved together keeps them.
struct FileMeasure {
    qint64 size = 0;
    quint32 digest = 0;
    friend bool operator==(const FileMeasure&, const FileMeasure&) = default;
};

// The measure of bytes as they are written, one piece after another, for a writer that would otherwise have
// to read its whole file back.
class RunningMeasure {
public:
    void add(QByteArrayView piece);
    FileMeasure measure() const { return measure_; }

private:
    FileMeasure measure_;
};

// Files that belong together. Each is written in full under a passing name, and commit() puts all of them
// in place, or none, also when the power fails or the program is ended part-way: before the first of them
// moves, a record of the moves is made lasting in the folder of the last one, and whoever next looks into
// that folder (finishInterrupted) completes them, or takes them back when the commit had failed and was
// taking its files back. A single file needs no record: its one rename is the whole of it.
class StagedFiles {
public:
    // With a list, commit() also leaves there the name, size and digest of each file that lies in the
    // list's folder, by which a reader tells the files saved together from a mix (ListedFiles).
    explicit StagedFiles(const QString& list = {}) : list_(list) {}
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    void add(const QString& path, const QByteArray& bytes);
    void add(const QString& path, const std::function<void(const QString& temporaryPath)>& write);
    // For a writer that can say what it wrote, which spares reading a large file back for the list; when it
    // says nothing, the file is read back.
    void addMeasured(const QString& path,
                     const std::function<std::optional<FileMeasure>(const QString& temporaryPath)>& write);
    void addCopy(const QString& path, const QString& original);
    void commit();

    // Whether a file bears such a passing name, as one left behind by a program that was ended, or is the
    // record of a commit.
    static bool isDraft(const QString& fileName);
    // Completes what a commit recorded in the folder and could not finish. Throws a Failure that names the
    // file that cannot be moved.
    static void finishInterrupted(const QString& folder);

private:
    struct Staged {
        QString path;
        QString draft;
        QString former; // a copy of what it replaces, to be put back if a later file fails
        FileMeasure measure;
    };

    void takeBack(std::vector<Staged>::iterator failed, const QString& record);

    QString list_;
    std::vector<Staged> files_;
};

// What the list that StagedFiles leaves says of the files beside it.
class ListedFiles {
public:
    static inline const QByteArray heading = "files saved together 1";

    // Nothing when there is no list at the path. A list that cannot be read is damaged.
    static std::optional<ListedFiles> read(const QString& path);

    bool damaged() const { return damaged_; }
    const QStringList& names() const { return names_; }
    // The listed files that are not there, and those that are not what was saved under their name.
    QStringList missing() const;
    QStringList changed() const;

private:
    struct Listed {
        QString name;
        qint64 size;
        quint32 digest;
    };

    QString folder_;
    bool damaged_ = false;
    QStringList names_;
    std::vector<Listed> files_;
};

// With the folders above it, as far as they are missing.
void makeFolder(const QString& path);

} // namespace semox
