/*
 * Works out header numbers anew from the size of the file and overwrites them in place. Both
 * repairs check the path before opening it, read the header through QFile and write through
 * DiskFile. A negative result is a failure. UFIXDBF returns 0 when the count was already right and
 * the type byte when it has mended it, while UFIXFPT writes each time and returns 0.
 */
#include "platform/files/header_repair.h"

#include "platform/files/atomic_file.h"
#include "platform/files/disk.h"
#include "platform/files/exchange_format.h"

#include <QtEndian>
#include <cerrno>

namespace semox {
namespace {

using namespace exchange;

enum Fault { TooShort = -11, UnknownType = -12, ImpossibleLength = -13, NotAFile = -EINVAL };

// As the C library numbers it, on Windows too, whose own codes a site program does not know.
int systemError(std::error_code error = lastFileError())
{
    // Anything but a positive generic number becomes -EIO, so that a failure cannot come out as 0.
    return error.category() == std::generic_category() && error.value() > 0 ? -error.value() : -EIO;
}

bool openToMend(QFile& file)
{
    // Cleared so that a number left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    return file.open(QFile::ReadOnly | QFile::ExistingOnly | QFile::Unbuffered);
}

// A device may answer to the name of a file, as NUL does on Windows; a pipe waits for a writer when opened.
bool isNoFile(const QString& path)
{
    // A missing file is let through, so that opening it reports the system's cause.
    return QFileInfo::exists(path) && !isRegularFile(path);
}

int overwrite(const QFile& file, qint64 offset, const QByteArray& bytes, int success)
{
    DiskFile mended(file.fileName(), DiskCalls::Opening::Existing);
    return mended.writeAt(offset, bytes) ? success : systemError(mended.error());
}

} // namespace

int UFIXDBF(const QString& path)
{
    constexpr int smallestHeader = 2 * header::size; // with one field
    static const QByteArray types = QByteArray::fromHex("02 03 30 31 32 43 63 83 8B CB F5 FB");

    if (isNoFile(path))
        return NotAFile;
    QFile file(path);
    if (!openToMend(file))
        return systemError();
    if (file.isSequential())
        return NotAFile;
    const QByteArray bytes = file.read(header::size);
    if (file.size() <= smallestHeader || bytes.size() < header::size)
        return TooShort;
    if (!types.contains(bytes[header::type]))
        return UnknownType;
    const int headerLength = qFromLittleEndian<quint16>(bytes.data() + header::firstRecord);
    const int recordLength = qFromLittleEndian<quint16>(bytes.data() + header::recordLength);
    if (file.size() < headerLength || headerLength <= smallestHeader || recordLength == 0)
        return ImpossibleLength;

    QByteArray count(sizeof(quint32), 0);
    // The division drops an end mark or part of a record: (362 - 328) / 11 = 3.
    qToLittleEndian<quint32>((file.size() - headerLength) / recordLength, count.data());
    if (count == bytes.mid(header::recordCount, count.size()))
        return 0;
    // The cast keeps a type above 0x7f positive, apart from the failures.
    return overwrite(file, header::recordCount, count, static_cast<quint8>(bytes[header::type]));
}

int UFIXFPT(const QString& path)
{
    constexpr int headerSize = memo::blockSize + sizeof(quint16);

    if (isNoFile(path))
        return NotAFile;
    QFile file(path);
    if (!openToMend(file))
        return systemError();
    if (file.isSequential())
        return NotAFile;
    const QByteArray bytes = file.read(headerSize);
    if (bytes.size() < headerSize)
        return TooShort;
    // A block size of 0 counts as 1, as it divides below.
    const int blockSize = std::max<int>(qFromBigEndian<quint16>(bytes.data() + memo::blockSize), 1);
    // These six bytes end just before the block size, which stays as it is. 640 bytes in blocks of
    // 64 give 10 as the next free block.
    QByteArray start(memo::blockSize, 0);
    qToBigEndian<quint32>(file.size() / blockSize, start.data());
    return overwrite(file, memo::nextFreeBlock, start, 0);
}

} // namespace semox
