// Reads whole files, and replaces them in one step so that nobody ever finds one half written.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace semox {

// All of these throw a Failure that names the path and the cause; the old file then stays as it was.
QByteArray readFile(const QString& path);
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
