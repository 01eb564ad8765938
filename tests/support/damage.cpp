/*
 * Finds where SQLite keeps things in a database file, then reads or overwrites the bytes there
 * through QFile, without SQLite noticing. Pages count from 1, so page n begins at (n - 1) * page
 * size, with the size taken from the file's header. SQLite is asked only which pages belong to an
 * object, on a connection that is closed before the search and the write.
 */
#include "support/damage.h"

#include "platform/values/failure.h"

#include <QFile>
#include <QtEndian>
#include <sqlite3.h>

namespace semox::damage {
namespace {

QByteArray bytesAt(const QString& file, qint64 at, qint64 length)
{
    QFile read(file);
    if (!read.open(QFile::ReadOnly) || !read.seek(at))
        throw Failure("cannot read " + file);
    return read.read(length);
}

void write(const QString& file, qint64 at, const QByteArray& bytes)
{
    QFile written(file);
    // ReadWrite keeps the rest of the file, where WriteOnly alone would empty it.
    if (!written.open(QFile::ReadWrite) || !written.seek(at) || written.write(bytes) != bytes.size())
        throw Failure("cannot write " + file);
}

qint64 pageSize(const QString& file)
{
    // Two bytes cannot hold 65536, so the header stores 1 for it; 0x10 0x00 reads as 4096.
    const quint16 size = qFromBigEndian<quint16>(bytesAt(file, 16, 2).constData());
    return size == 1 ? 65536 : size;
}

quint32 numberAt(const QString& file, qint64 at)
{
    return qFromBigEndian<quint32>(bytesAt(file, at, 4).constData());
}

} // namespace

std::vector<qint64> pagesOf(const QString& file, const QString& object)
{
    sqlite3* raw = nullptr;
    sqlite3_stmt* query = nullptr;
    std::vector<qint64> pages;
    if (sqlite3_open_v2(qUtf8Printable(file), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(raw, "SELECT pageno FROM dbstat WHERE name = ? ORDER BY pageno", -1, &query,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(query, 1, qUtf8Printable(object), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int64(query, 0));
    }
    // Finalized first, since sqlite3_close refuses while a statement is open.
    sqlite3_finalize(query);
    sqlite3_close(raw);
    if (pages.empty())
        throw Failure("no pages of " + object + " in " + file);
    return pages;
}

bool replaceIn(const QString& file, const QString& object, const QByteArray& from, const QByteArray& to)
{
    if (from.size() != to.size())
        throw Failure("a replacement must be as long as what it replaces");
    const qint64 size = pageSize(file);
    for (const qint64 page : pagesOf(file, object)) {
        // Each page is searched alone, so bytes that run on from one page into another are not
        // found.
        const qint64 at = bytesAt(file, (page - 1) * size, size).indexOf(from);
        if (at >= 0) {
            write(file, (page - 1) * size + at, to);
            return true;
        }
    }
    return false;
}

void overwritePage(const QString& file, qint64 page)
{
    const qint64 size = pageSize(file);
    // Past the page's first bytes, which on the first page are the file's own header.
    write(file, (page - 1) * size + 8, QByteArray(size - 8, '\x5a'));
}

void freeListNames(const QString& file, qint64 page)
{
    // Header offset 32 names the first trunk page, which holds the next trunk, a count of leaves,
    // then their numbers. With trunk 5 and 4096-byte pages, the count is at 16388 and the first
    // leaf's number, replaced here, at 16392.
    const quint32 trunk = numberAt(file, 32);
    if (trunk == 0 || numberAt(file, (trunk - 1) * pageSize(file) + 4) == 0)
        throw Failure("the file has no free page to name another");
    QByteArray number(4, '\0');
    qToBigEndian(quint32(page), number.data());
    write(file, (trunk - 1) * pageSize(file) + 8, number);
}

} // namespace semox::damage
