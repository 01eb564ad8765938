// The one way by which the program changes files: every write, sync, rename, removal and new folder of its
// own passes through here to the system's calls (SQLite writes the data file through its own layer). A test
// puts other calls in their place, to see for itself what the disk would keep after a power cut.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <system_error>

namespace semox {

// The system's calls, each of which returns the cause of its failure, as the causes that a message names.
class DiskCalls {
public:
    enum class Opening {
        New,      // fails when the file exists
        Existing, // as it is, to be written in place
    };
    using Handle = qintptr;

    virtual ~DiskCalls() = default;
    virtual std::error_code open(const QString& path, Opening opening, Handle& handle) = 0;
    virtual std::error_code write(Handle handle, qint64 offset, QByteArrayView bytes) = 0;
    // Until it returns, a power cut may leave the file with any of its writes, or none.
    virtual std::error_code sync(Handle handle) = 0;
    virtual void close(Handle handle) = 0;
    // In place of any file that bears the name. Until the folder is synced a power cut can undo it, and
    // bring back the file that was replaced.
    virtual std::error_code rename(const QString& from, const QString& to) = 0;
    virtual std::error_code remove(const QString& path) = 0;
    virtual std::error_code makeFolder(const QString& path) = 0;
    // Makes lasting what was renamed, made or removed in the folder. A folder that its disk cannot sync
    // passes, as there is nothing more to be done for it; Windows syncs none, but moves through to the disk.
    virtual std::error_code syncFolder(const QString& path) = 0;
};

DiskCalls& systemDiskCalls();
// For a test: from now on every file of the program is written through these, and with null through the
// system's again.
void useDiskCalls(DiskCalls* calls);

// A file open for writing through those calls, from its start on.
class DiskFile {
public:
    DiskFile(const QString& path, DiskCalls::Opening opening);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Why it could not be opened, or what last failed.
    std::error_code error() const { return error_; }
    bool isOpen() const { return handle_ >= 0; }
    bool write(QByteArrayView bytes);
    bool writeAt(qint64 offset, QByteArrayView bytes);
    bool sync();

private:
    bool succeeded(std::error_code error);

    DiskCalls::Handle handle_ = -1;
    qint64 position_ = 0;
    std::error_code error_;
};

// The copy is synced before this returns.
std::error_code copyLastingFile(const QString& from, const QString& to);
// Syncs what something else wrote to the file, such as a library that writes its own files.
bool reachesDisk(const QString& path);

std::error_code renameFile(const QString& from, const QString& to);
std::error_code removeFile(const QString& path);
std::error_code syncFolder(const QString& folder);
// Rename, then sync of the folder.
std::error_code moveIntoPlace(const QString& from, const QString& to);
// Makes the folder with those above it, as far as they are missing, and syncs the folder that holds each
// one made: otherwise a power cut could take it away with the files put into it.
std::error_code makeLastingFolder(const QString& path);

// The cause of the file call that has just failed outside these, as the causes that a message names.
std::error_code lastFileError();

} // namespace semox
