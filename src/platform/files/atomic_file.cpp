#include "platform/files/atomic_file.h"

#include "platform/files/disk.h"
#include "platform/values/failure.h"

#include <QDir>
#include <QRegularExpression>
#include <QUuid>
#include <filesystem>
#include <span>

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

QString passingName(const QFileInfo& target)
{
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return target.dir().filePath("~" + unique + "." + target.suffix());
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path))
        removeFile(path);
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
    QByteArray bytes = file.read(most + 1);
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

void StagedFiles::add(const QString& path, const std::function<void(const QString&)>& write)
{
    const QFileInfo target(path);
    if (target.isDir())
        failWriting(path, std::make_error_code(std::errc::is_a_directory));
    if (target.exists() && !target.isWritable())
        failWriting(path, std::make_error_code(std::errc::permission_denied));
    const QString draft = files_.emplace_back(Staged{path, passingName(target), passingName(target)}).draft;

    // Finds an unwritable folder here, where the message can name the real path.
    if (const DiskFile probe(draft, DiskCalls::Opening::New); !probe.isOpen())
        failWriting(path, probe.error());
    removeFile(draft);

    write(draft);
    if (DiskFile written(draft, DiskCalls::Opening::Existing); !written.sync())
        failWriting(path, written.error());
    if (target.exists())
        QFile::setPermissions(draft, target.permissions());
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
    // The copies are synced before anything is replaced, or a power cut after they were put back could
    // leave a file that is neither the old nor the new.
    for (const Staged& file : files_)
        if (&file != &files_.back() && QFile::exists(file.path))
            if (const std::error_code error = copyLastingFile(file.path, file.former))
                failWriting(file.path, error);

    for (auto file = files_.begin(); file != files_.end(); ++file) {
        const std::error_code error = renameFile(file->draft, file->path);
        if (!error)
            continue;
        for (const Staged& placed : std::span(files_.begin(), file)) {
            if (QFile::exists(placed.former))
                renameFile(placed.former, placed.path);
            else
                removeFile(placed.path);
            syncFolder(QFileInfo(placed.path).absolutePath());
        }
        failWriting(file->path, error);
    }

    // Until then a power cut could bring back what they replaced. Each folder once, when all its files are
    // in place.
    QStringList folders;
    for (const Staged& file : files_)
        if (const QString folder = QFileInfo(file.path).absolutePath(); !folders.contains(folder)) {
            folders << folder;
            if (const std::error_code error = syncFolder(folder))
                failWriting(file.path, error);
        }
}

bool StagedFiles::isDraft(const QString& fileName)
{
    static const QRegularExpression passing(R"(^~[0-9a-f]{12}\.)");
    return fileName.contains(passing);
}

void makeFolder(const QString& path)
{
    const std::error_code error = makeLastingFolder(path);
    if (error && !QFileInfo(path).isDir())
        fail("無法建立資料夾", path, error);
}

} // namespace semox
