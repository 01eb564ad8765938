// Reads whole files, and replaces them in one step so that nobody ever finds one half written.
#pragma once

#include "platform/values/failure.h"

#include <QByteArray>
#include <QString>
#include <functional>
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

// Files that belong together. Each is written in full under a passing name, and commit() puts all of them
// in place, or none.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    void add(const QString& path, const QByteArray& bytes);
    void add(const QString& path, const std::function<void(const QString& temporaryPath)>& write);
    void addCopy(const QString& path, const QString& original);
    void commit();

    // Whether a file bears such a passing name, as one left behind by a program that was ended.
    static bool isDraft(const QString& fileName);

private:
    struct Staged {
        QString path;
        QString draft;
        QString former; // a copy of what it replaces, to be put back if a later file fails
    };

    std::vector<Staged> files_;
};

// With the folders above it, as far as they are missing.
void makeFolder(const QString& path);

} // namespace semox
