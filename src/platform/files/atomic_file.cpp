#include "platform/files/atomic_file.h"

#include "platform/files/disk.h"
#include "platform/values/failure.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <filesystem>
#include <span>
#include <zlib.h>

namespace semox {
namespace {

std::error_code lastError()
{
    return lastFileError();
}

QString describe(std::error_code error)
{
    using enum std::errc;
    if (error == no_such_file_or_directory || error == not_a_directory)
        return "找不到檔案或資料夾";
    if (error == permission_denied || error == operation_not_permitted || error == read_only_file_system)
        return "沒有存取權限、檔案為唯讀或正被其他程式使用";
    if (error == no_space_on_device || error == file_too_large)
        return "磁碟空間不足";
    if (error == is_a_directory || error == file_exists)
        return "已有同名的檔案或資料夾";
    return "磁碟或網路讀寫錯誤,請檢查磁碟及網路連線";
}

[[noreturn]] void fail(const char* what, const QString& path, std::error_code error)
{
    throw Failure(QString("%1 %2\n%3").arg(what, QDir::toNativeSeparators(path), describe(error)),
                  QString::fromLocal8Bit(error.message().c_str()));
}

[[noreturn]] void failWriting(const QString& path, std::error_code error)
{
    fail("無法寫入檔案", path, error);
}

QString unique()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString passingName(const QFileInfo& target)
{
    return target.dir().filePath("~" + unique() + "." + target.suffix());
}

const QString recordPrefix = "~commit-";

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path))
        removeFile(path);
}

// The size and a digest of the whole file, or nothing when it cannot be read.
std::optional<FileMeasure> measured(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray piece(qsizetype(4) << 20, Qt::Uninitialized);
    RunningMeasure measure;
    for (qint64 read; (read = file.read(piece.data(), piece.size())) > 0;)
        measure.add(QByteArrayView(piece.constData(), read));
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return measure.measure();
}

QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QString decoded(QByteArrayView text)
{
    return QUrl::fromPercentEncoding(text.toByteArray());
}

QByteArray digestText(quint32 digest)
{
    return QByteArray::number(digest, 16).rightJustified(8, '0');
}

QByteArray digestText(QByteArrayView bytes)
{
    return digestText(
        quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size()))));
}

// What a commit is about to do in its folder, by paths relative to it: the moves, the files that it made
// and is taking away again, and passing files that are removed once the rest is done. A recovery does
// whatever of it is still to be done.
struct Moves {
    std::vector<std::pair<QString, QString>> moves; // from, to
    QStringList removals;
    QStringList spares;
};

const QByteArray recordHeading = "staged files 1";

QByteArray recordOf(const Moves& moves, const QDir& home)
{
    const auto relative = [&](const QString& path) { return encoded(home.relativeFilePath(path)); };
    QByteArray text = recordHeading + '\n';
    for (const auto& [from, to] : moves.moves)
        text += "move\t" + relative(from) + '\t' + relative(to) + '\n';
    for (const QString& path : moves.removals)
        text += "remove\t" + relative(path) + '\n';
    for (const QString& path : moves.spares)
        text += "spare\t" + relative(path) + '\n';
    // The record lasts only once synced whole; a record cut short is no record.
    return text + "end\t" + digestText(text) + '\n';
}

std::optional<Moves> movesIn(const QByteArray& record, const QDir& home)
{
    const qsizetype end = record.lastIndexOf("end\t");
    if (end < 0 || record.mid(end) != "end\t" + digestText(record.left(end)) + '\n')
        return std::nullopt;
    const QList<QByteArray> lines = record.left(end).split('\n');
    if (lines.value(0) != recordHeading)
        return std::nullopt;
    const auto path = [&](const QByteArray& relative) {
        return QDir::cleanPath(home.filePath(decoded(relative)));
    };
    Moves moves;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.value(0) == "move" && parts.size() == 3)
            moves.moves.emplace_back(path(parts[1]), path(parts[2]));
        else if (parts.value(0) == "remove" && parts.size() == 2)
            moves.removals << path(parts[1]);
        else if (parts.value(0) == "spare" && parts.size() == 2)
            moves.spares << path(parts[1]);
        else if (!line.isEmpty())
            return std::nullopt;
    }
    return moves;
}

// Synced under a passing name first, so that the record's own name never stands for part of a record.
void writeRecord(const QString& record, const Moves& moves)
{
    const QDir home = QFileInfo(record).dir();
    const QString draft = passingName(QFileInfo(record));
    DiskFile file(draft, DiskCalls::Opening::New);
    const bool written = file.write(recordOf(moves, home)) && file.sync();
    const std::error_code error = written ? moveIntoPlace(draft, record) : file.error();
    if (error) {
        removeIfThere(draft);
        failWriting(record, error);
    }
}

void carryOut(const Moves& moves)
{
    QStringList folders;
    for (const auto& [from, to] : moves.moves)
        if (QFileInfo::exists(from)) {
            if (const std::error_code error = renameFile(from, to))
                failWriting(to, error);
            folders << folderOf(to);
        }
    for (const QString& path : moves.removals)
        if (QFileInfo::exists(path)) {
            if (const std::error_code error = removeFile(path))
                failWriting(path, error);
            folders << folderOf(path);
        }
    folders.removeDuplicates();
    for (const QString& folder : folders)
        if (const std::error_code error = syncFolder(folder))
            failWriting(folder, error);
    for (const QString& path : moves.spares)
        removeIfThere(path);
}

void dropRecord(const QString& record)
{
    if (const std::error_code error = removeFile(record))
        failWriting(record, error);
    if (const std::error_code error = syncFolder(folderOf(record)))
        failWriting(record, error);
}

} // namespace

bool isRegularFile(const QString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), error);
}

QByteArray readFile(const QString& path, qint64 most)
{
    const auto unfit = [&](UnfitFile::Cause cause) {
        const bool notAFile = cause == UnfitFile::Cause::NotAFile;
        return UnfitFile(QString("無法讀取檔案 %1\n%2")
                             .arg(QDir::toNativeSeparators(path), notAFile ? "這不是一般的檔案,請選擇一個檔案"
                                                                           : "檔案過大,不是可以讀取的檔案"),
                         cause);
    };
    if (QFileInfo::exists(path) && !isRegularFile(path))
        throw unfit(UnfitFile::Cause::NotAFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("無法讀取檔案", path, lastError());
    // What answers to a regular file's name may still be a device (NUL, COM1 on Windows).
    if (file.isSequential())
        throw unfit(UnfitFile::Cause::NotAFile);
    if (file.size() > most)
        throw unfit(UnfitFile::Cause::TooLarge);
    // What it holds now and a byte more, which tells whether it grew meanwhile; then the rest up to the
    // bound. Asking for the bound at once would take that much memory for every file, which costs Windows
    // some 50 ms each time.
    QByteArray bytes = file.read(file.size() + 1);
    for (QByteArray more;
         bytes.size() <= most &&
         !(more = file.read(std::min<qint64>(most + 1 - bytes.size(), qint64(1) << 20))).isEmpty();)
        bytes += more;
    if (file.error() != QFile::NoError)
        fail("無法讀取檔案", path, lastError());
    if (bytes.size() > most)
        throw unfit(UnfitFile::Cause::TooLarge);
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    StagedFiles file;
    file.add(path, bytes);
    file.commit();
}

void replaceFile(const QString& path, const std::function<void(const QString&)>& write)
{
    StagedFiles file;
    file.add(path, write);
    file.commit();
}

StagedFiles::~StagedFiles()
{
    for (const Staged& file : files_) {
        removeIfThere(file.draft);
        removeIfThere(file.former);
    }
}

void StagedFiles::add(const QString& path, const QByteArray& bytes)
{
    add(path, [&](const QString& draft) {
        if (DiskFile file(draft, DiskCalls::Opening::New); !file.write(bytes))
            failWriting(path, file.error());
    });
}

void RunningMeasure::add(QByteArrayView piece)
{
    measure_.digest =
        quint32(crc32_z(measure_.digest, reinterpret_cast<const Bytef*>(piece.data()), size_t(piece.size())));
    measure_.size += piece.size();
}

void StagedFiles::add(const QString& path, const std::function<void(const QString&)>& write)
{
    addMeasured(path, [&](const QString& draft) {
        write(draft);
        return std::nullopt;
    });
}

void StagedFiles::addMeasured(const QString& path,
                              const std::function<std::optional<FileMeasure>(const QString&)>& write)
{
    const QFileInfo target(path);
    if (target.isDir())
        failWriting(path, std::make_error_code(std::errc::is_a_directory));
    if (target.exists() && !target.isWritable())
        failWriting(path, std::make_error_code(std::errc::permission_denied));
    Staged& staged = files_.emplace_back(Staged{path, passingName(target), passingName(target)});
    const QString draft = staged.draft;

    // Finds an unwritable folder here, where the message can name the real path.
    if (const DiskFile probe(draft, DiskCalls::Opening::New); !probe.isOpen())
        failWriting(path, probe.error());
    removeFile(draft);

    std::optional<FileMeasure> measure = write(draft);
    if (DiskFile written(draft, DiskCalls::Opening::Existing); !written.sync())
        failWriting(path, written.error());
    if (target.exists())
        QFile::setPermissions(draft, target.permissions());
    // Read back while the draft is fresh in memory, rather than all at once when the set is committed.
    if (!list_.isEmpty()) {
        if (!measure)
            measure = measured(draft);
        if (!measure)
            fail("無法讀取檔案", draft, lastError());
        files_.back().measure = *measure;
    }
}

void StagedFiles::addCopy(const QString& path, const QString& original)
{
    add(path, [&](const QString& draft) {
        if (const std::error_code error = copyLastingFile(original, draft))
            fail("無法複製檔案", original, error);
    });
}

void StagedFiles::commit()
{
    if (!list_.isEmpty()) {
        const QString folder = folderOf(list_);
        QByteArray list = ListedFiles::heading + '\n';
        for (const Staged& file : files_)
            if (folderOf(file.path) == folder)
                list += QByteArray::number(file.measure.size) + '\t' + digestText(file.measure.digest) +
                        '\t' + encoded(QFileInfo(file.path).fileName()) + '\n';
        add(list_, list);
        // Before the last, which is the one that needs no copy of what it replaces.
        if (files_.size() > 1)
            std::iter_swap(files_.end() - 1, files_.end() - 2);
    }
    if (files_.empty())
        return;
    const bool together = files_.size() > 1;
    const QString record = folderOf(files_.back().path) + '/' + recordPrefix + unique();
    // Each folder of the set once, but the one passed over.
    const auto syncFolders = [&](const QString& passedOver) {
        QStringList synced{passedOver};
        for (const Staged& file : files_)
            if (const QString folder = folderOf(file.path); !synced.contains(folder)) {
                synced << folder;
                if (const std::error_code error = syncFolder(folder))
                    failWriting(file.path, error);
            }
    };
    if (together)
        finishInterrupted(folderOf(record));

    // The copies are synced before anything is replaced, or a power cut after they were put back could
    // leave a file that is neither the old nor the new.
    for (const Staged& file : files_)
        if (&file != &files_.back() && QFile::exists(file.path))
            if (const std::error_code error = copyLastingFile(file.path, file.former))
                failWriting(file.path, error);

    if (together) {
        // The record's folder is synced with the record; a draft or copy elsewhere whose name a power cut
        // could still take away would leave the record naming a file that is not there, and finishing it
        // would put the rest in place around the one that stayed old.
        syncFolders(folderOf(record));
        Moves forward;
        for (const Staged& file : files_) {
            forward.moves.emplace_back(file.draft, file.path);
            forward.spares << file.former;
        }
        writeRecord(record, forward);
    }
    for (auto file = files_.begin(); file != files_.end(); ++file)
        if (const std::error_code error = renameFile(file->draft, file->path)) {
            takeBack(file, together ? record : QString());
            failWriting(file->path, error);
        }

    // Until then a power cut could bring back what they replaced. Each folder once, when all its files are
    // in place.
    syncFolders({});
    if (together)
        dropRecord(record);
}

// The record first says what is now to be undone, so that a power cut part-way through the undoing
// completes it rather than the moves that failed.
void StagedFiles::takeBack(std::vector<Staged>::iterator failed, const QString& record)
{
    const auto placed = std::span(files_.begin(), failed);
    Moves back;
    for (const Staged& file : placed)
        if (QFile::exists(file.former))
            back.moves.emplace_back(file.former, file.path);
        else
            back.removals << file.path;
    for (const Staged& file : files_)
        back.spares << file.draft << file.former;
    if (!record.isEmpty()) {
        try {
            writeRecord(record, back);
        } catch (const Failure&) {
            // Better a mix after a power cut than the moves that failed completed over the undone ones.
            removeFile(record);
            syncFolder(folderOf(record));
        }
    }
    try {
        carryOut(back);
        if (!record.isEmpty())
            dropRecord(record);
    } catch (const Failure&) {
        // Left to the record, and the failure that led here is the one to report.
    }
}

bool StagedFiles::isDraft(const QString& fileName)
{
    static const QRegularExpression passing(R"(^~([0-9a-f]{12}\.|commit-))");
    return fileName.contains(passing);
}

void StagedFiles::finishInterrupted(const QString& folder)
{
    const QDir home(folder);
    for (const QString& name : home.entryList({recordPrefix + "*"}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString record = home.filePath(name);
        // One that does not read whole was never made lasting, and nothing moved under it.
        if (const std::optional<Moves> moves = movesIn(readFile(record), home))
            carryOut(*moves);
        dropRecord(record);
    }
}

std::optional<ListedFiles> ListedFiles::read(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    ListedFiles listed;
    listed.folder_ = folderOf(path);
    QList<QByteArray> lines;
    try {
        lines = readFile(path).split('\n');
    } catch (const Failure&) {
        listed.damaged_ = true;
        return listed;
    }
    listed.damaged_ = lines.value(0) != heading || !lines.last().isEmpty();
    for (const QByteArray& line : lines.mid(1, lines.size() - 2)) {
        const QList<QByteArray> parts = line.split('\t');
        bool sized = false, digested = false;
        const Listed file{decoded(parts.value(2)), parts.value(0).toLongLong(&sized),
                          parts.value(1).toUInt(&digested, 16)};
        if (parts.size() != 3 || !sized || !digested || file.name.isEmpty() || file.name.contains('/')) {
            listed.damaged_ = true;
            continue;
        }
        listed.files_.push_back(file);
        listed.names_ << file.name;
    }
    return listed;
}

QStringList ListedFiles::missing() const
{
    QStringList names;
    for (const Listed& file : files_)
        if (!QFileInfo::exists(QDir(folder_).filePath(file.name)))
            names << file.name;
    return names;
}

QStringList ListedFiles::changed() const
{
    QStringList names;
    for (const Listed& file : files_) {
        const QFileInfo found(QDir(folder_).filePath(file.name));
        // The size first, which costs no reading.
        if (!found.exists())
            continue;
        if (found.size() != file.size || measured(found.filePath()) != FileMeasure{file.size, file.digest})
            names << file.name;
    }
    return names;
}

void makeFolder(const QString& path)
{
    const std::error_code error = makeLastingFolder(path);
    if (error && !QFileInfo(path).isDir())
        fail("無法建立資料夾", path, error);
}

} // namespace semox
