// What the tests do in each system's own way; everything else in them is the same everywhere. The one
// file for each system (system_linux.cpp, system_windows.cpp) holds what this declares.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace semox {

#ifdef _WIN32
inline constexpr bool onWindows = true;
#else
inline constexpr bool onWindows = false;
#endif

// Whether the program runs under Wine rather than on the system it was built for.
bool underWine();

// The processor time that the calling thread has used so far, in nanoseconds. Unlike the wall clock it
// stands still while other work on the machine has the processor.
qint64 threadProcessorTime();

// Ends this process as a kill or a power cut would: nothing is tidied up or flushed.
[[noreturn]] void dieAtOnce();

// From here on the process writes only where the permissions of files and folders let it, even when it
// runs as the administrator.
void giveUpPrivileges();

// Makes writes that would grow a file beyond that many bytes fail, or with 0 lifts the limit. False where
// the system has no such limit.
bool limitFileSize(qint64 bytes);

// A disk of its own mounted on the folder, which only this process and those it starts see, where the
// system lets the user mount one. Its room can be made scarce.
class OwnDisk {
public:
    explicit OwnDisk(const QString& folder, qint64 bytes = qint64(1) << 30);
    ~OwnDisk();
    OwnDisk(const OwnDisk&) = delete;

    bool isMounted() const { return isMounted_; }
    // Until only that many blocks are free.
    void leaveFree(int blocks);
    void makeRoom();

private:
    QByteArray path_;
    bool isMounted_ = false;
};

// Records the shared folder as the installer does, or with none removes the record. False where no
// installer records one (Linux) or the test may not write the record.
bool recordFolder(const std::optional<QString>& folder);

// Makes the link a second name of the folder; false where the system makes none.
bool linkFolder(const QString& folder, const QString& link);

// Paths that name no regular file, by what they are: a folder, a device that never ends, and a pipe where
// the system makes one in a folder. Opening a pipe to read waits for a writer, so a reader that opens one
// is let go after a few seconds and counted, and a test of it fails instead of hanging.
class UnfitFiles {
public:
    explicit UnfitFiles(const QString& folder);
    ~UnfitFiles();
    UnfitFiles(const UnfitFiles&) = delete;

    std::vector<std::pair<QString, QString>> paths; // what it is, and where
    // How many readers had opened the pipe and were let go.
    int heldReaders() const;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// The programs that the tests read our files with (pdftotext, LibreOffice, iconv, sqlite3, ...) are
// Linux's own. Under Wine a Windows test starts them too, on the Linux side; on Windows itself they are
// absent, and a test that asks for one is skipped.
struct ReaderRun {
    bool succeeded = false; // started, ended in time and said 0
    QByteArray output;
    QByteArray errors;
};
// Runs the program, found by the name alone as a shell finds it, with those arguments and that input.
ReaderRun runReader(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                    int timeoutMs = 240'000);
// A file's path as the reader programs take it.
QString readerPath(const QString& path);

// The path of a file that exists in its short 8.3 names, where the system gives it such; else as given.
QString shortPathOf(const QString& path);

// The names in the folder, without the empty journal that an open data file keeps beside it on Windows.
QStringList entriesOf(const QString& folder, QDir::Filters filters = QDir::Files);

// Whether the system can keep a process from starting programs and writing outside a folder.
bool canConfine();
// From here on the process starts no program and writes nowhere but in the folder, which is also its
// home, its temporary folder and the current one.
void confineTo(const QString& folder);

// The far end of a serial line, as a customer display sees it. Where the system has nothing to stand in
// for one, it is not open.
class SerialLine {
public:
    SerialLine();
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    // What the program opens as its port.
    QString portName() const;
    // What has arrived so far.
    QByteArray received();

private:
    int handle_ = -1;
};

// A stack of its own on this thread, on which the body runs in turns with the code that enters it.
class SideStack {
public:
    explicit SideStack(std::function<void()> body);
    ~SideStack();
    SideStack(const SideStack&) = delete;

    // Runs the body until it leaves or ends.
    void enter();
    // From the body: returns to the code that entered, until it enters again.
    void leave();

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
};

} // namespace semox
