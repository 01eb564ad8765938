/*
 * Builds an exchange table and its memo file as bytes in memory. encodeExchangeTable puts the
 * header first, then each row behind its live mark. The widths from columnOf go into the header,
 * and cellOf must return exactly as many bytes, or all that follows shifts. Memo and picture
 * contents go to MemoFile, whose block numbers stand in the cells and whose own header can be
 * filled in only after the last row.
 */
#include "platform/files/exchange_format.h"
#include "platform/files/exchange_table.h"

#include <QtEndian>

namespace semox {
namespace {

using namespace exchange;
using Type = Field::Type;

constexpr int blockBytes = 64;
constexpr int widestField = 254;

struct Column {
    char type;
    int width;
};

Column columnOf(const Field& field)
{
    switch (field.type) {
    case Type::Text:
        return {'C', field.width};
    case Type::Number:
        return {'N', field.width};
    case Type::Integer:
        return {'I', 4};
    case Type::Date:
        return {'D', 8};
    case Type::Logical:
        return {'L', 1};
    case Type::Memo:
        return {'M', 4};
    case Type::Picture:
        break;
    }
    return {'G', 4};
}

bool liesInMemoFile(const Field& field)
{
    return field.type == Type::Memo || field.type == Type::Picture;
}

QByteArray descriptorOf(const Field& field, int offset)
{
    const Column column = columnOf(field);
    // The name must leave a null before the type at byte 11, and the width must fit into one byte.
    if (field.name.size() > descriptor::longestName || column.width < 1 || column.width > widestField)
        throw Failure(QString("欄位 %1 無法寫入資料交換檔").arg(field.name));
    // Padding the name with nulls makes the whole descriptor, so what is not set below stays zero.
    QByteArray bytes = field.name.toUpper().toLatin1().leftJustified(descriptor::size, '\0');
    bytes[descriptor::type] = column.type;
    qToLittleEndian<quint32>(offset, &bytes[descriptor::offset]);
    bytes[descriptor::width] = static_cast<char>(column.width);
    bytes[descriptor::decimals] = static_cast<char>(field.decimals);
    return bytes;
}

QByteArray headerOf(const Table& rows, QDate written)
{
    QByteArray bytes(header::size, '\0');
    int recordLength = sizeof liveMark;
    for (const Field& field : rows.schema()) {
        bytes += descriptorOf(field, recordLength);
        recordLength += columnOf(field).width;
    }
    bytes.append(endOfDescriptors).append(header::linkSize, '\0');

    // Filled in last, because the first record's place is the size reached so far: 32 + 32 + 1 +
    // 263 = 328 with one field.
    bytes[header::type] = tableType;
    bytes[header::changed] = static_cast<char>(written.year() % 100);
    bytes[header::changed + 1] = static_cast<char>(written.month());
    bytes[header::changed + 2] = static_cast<char>(written.day());
    qToLittleEndian<quint32>(rows.size(), &bytes[header::recordCount]);
    qToLittleEndian<quint16>(bytes.size(), &bytes[header::firstRecord]);
    qToLittleEndian<quint16>(recordLength, &bytes[header::recordLength]);
    bytes[header::flags] = std::ranges::any_of(rows.schema(), liesInMemoFile) ? hasMemoFile : 0;
    bytes[header::codePage] = codePage950;
    return bytes;
}

QByteArray fourBytes(qint32 number)
{
    QByteArray bytes(sizeof number, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

// A stored width has room for the whole part, but not always for the point and every decimal.
QString digitsOf(Decimal number, const Field& field)
{
    // Drops decimals one at a time until the digits fit: 1234.56 in a width of 6 fails with 7
    // characters and becomes 1234.5, and in a width of 5 it ends as 1234. Decimals are cut off,
    // not rounded.
    for (int decimals = field.decimals; decimals > 0; --decimals)
        if (const QString digits = number.truncated(decimals).toString(decimals);
            digits.size() <= field.width)
            return digits;
    return number.truncated().toString(0);
}

bool isCarried(const Value& value, const Field& field)
{
    if (value.isText())
        return big5::canEncode(value.text());
    // Reads the written digits back, so that decimals lost in digitsOf show as a difference.
    return field.decimals == 0 || Decimal::parse(digitsOf(value.number(), field)) == value.number();
}

class MemoFile {
public:
    // The number of its first block.
    qint32 add(quint32 kind, const QByteArray& contents)
    {
        // The reader takes block 0 for no entry, so empty contents use no space.
        if (contents.isEmpty())
            return 0;
        // The padding below keeps the size at whole blocks, so their count is also the next free
        // number. The first entry gets 512 / 64 = 8; with 100 bytes of contents it ends at 620, is
        // padded to 640, and the next gets 10.
        const qint32 first = blocks();
        QByteArray entry(memo::entryHeaderSize, '\0');
        qToBigEndian(kind, entry.data());
        qToBigEndian<quint32>(contents.size(), &entry[memo::entryLength]);
        bytes_.append(entry).append(contents);
        bytes_.append(qsizetype(blocks()) * blockBytes - bytes_.size(), '\0');
        return first;
    }

    QByteArray finished()
    {
        qToBigEndian<quint32>(blocks(), &bytes_[memo::nextFreeBlock]);
        qToBigEndian<quint16>(blockBytes, &bytes_[memo::blockSize]);
        return bytes_;
    }

private:
    qint32 blocks() const { return static_cast<qint32>((bytes_.size() + blockBytes - 1) / blockBytes); }

    QByteArray bytes_{memo::headerSize, '\0'};
};

QByteArray cellOf(const Value& value, const Field& field, MemoFile& memos)
{
    switch (field.type) {
    case Type::Text:
        return big5::encode(value.text()).leftJustified(field.width, ' ');
    case Type::Number:
        return digitsOf(value.number(), field).toLatin1().rightJustified(field.width, ' ');
    case Type::Integer:
        return fourBytes(value.integer());
    case Type::Date:
        // 2024-03-15 becomes 20240315, and an empty text becomes eight spaces, which the reader
        // takes for no date.
        return value.text().remove('-').toLatin1().leftJustified(columnOf(field).width, ' ');
    case Type::Logical:
        return value.text().toLatin1();
    case Type::Memo:
        return fourBytes(memos.add(memo::textKind, big5::encode(value.text())));
    case Type::Picture:
        break;
    }
    return fourBytes(memos.add(memo::objectKind, value.bytes()));
}

} // namespace

QString memoFileOf(const QString& tablePath)
{
    return tablePath.left(tablePath.lastIndexOf('.')) + (tablePath.endsWith(".dbf") ? ".fpt" : ".FPT");
}

ExchangeFiles encodeExchangeTable(const Table& rows, QDate written, const ValueAltered& altered)
{
    QByteArray table = headerOf(rows, written);
    MemoFile memos;
    for (const Record& row : rows) {
        table += liveMark;
        for (int index = 0; const Field& field : rows.schema()) {
            // What another tool has stored may be wider than its field, and would shift all that follows.
            const Value& stored = row.at(index++);
            const Value value = field.conform(stored);
            table += cellOf(value, field, memos);
            // Compared with the stored value, so that a change made by conform is told too. The
            // callback runs at most once for a cell, and must not be an empty function.
            if (value != stored || !isCarried(value, field))
                altered(row, field);
        }
    }
    table += endOfFile;
    // A table with memo or picture fields gets a memo file even when all of them are empty, in
    // step with the flag in its header.
    return {table, std::ranges::any_of(rows.schema(), liesInMemoFile) ? memos.finished() : QByteArray()};
}

} // namespace semox
