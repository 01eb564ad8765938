/*
 * Turns the bytes of an exchange table and its memo file into a Table, and gives up the whole of
 * it with a Failure at the first fault. readExchangeTable loads both files and puts the path into
 * the message. decodeExchangeTable checks the kind, then builds the columns from the header, and
 * only then cuts records, since these need the offsets and the record length that columnsOf has
 * confirmed. One MemoFile serves all rows, because it counts down what may still be read. Views
 * point into the ExchangeFiles, which must outlive them.
 */
#include "platform/files/atomic_file.h"
#include "platform/files/exchange_format.h"
#include "platform/files/exchange_table.h"

#include <QtEndian>

namespace semox {
namespace {

using namespace exchange;
using Type = Field::Type;

// Other programs also write these, with the same layout.
constexpr std::array<quint8, 3> readableTypes{tableType, 0x31, 0x03};
constexpr std::array<quint8, 3> readableCodePages{codePage950, 0x4f, 0};

// Every access to a file's bytes goes through here.
QByteArrayView part(QByteArrayView bytes, qint64 start, qint64 length)
{
    // Only the end is checked: starts and lengths come from constants and unsigned numbers of the
    // file, held in 64 bits, so that their sum cannot wrap round.
    if (start + length > bytes.size())
        throw Failure("檔案不完整");
    return bytes.sliced(start, length);
}

template <typename Number>
Number little(QByteArrayView bytes, qint64 at = 0)
{
    return qFromLittleEndian<Number>(part(bytes, at, sizeof(Number)).data());
}

template <typename Number>
Number big(QByteArrayView bytes, qint64 at)
{
    return qFromBigEndian<Number>(part(bytes, at, sizeof(Number)).data());
}

// Takes spaces and nulls off the end only. Neither can be the second byte of a Big5 character, so
// none is cut in two.
QByteArrayView withoutPadding(QByteArrayView bytes)
{
    while (bytes.endsWith(' ') || bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

struct Column {
    Field field;
    // Kept beside the field, because 'G' and a type not known here both become a picture field,
    // and valueIn must tell them apart.
    char type;
    int offset;
    int width;
};

Field fieldOf(const QString& name, char type, int width, int decimals)
{
    const auto ofWidth = [&](int required, Field field) {
        if (width != required)
            throw Failure(QString("欄位 %1 的寬度不正確").arg(name));
        return field;
    };
    switch (type) {
    case 'C':
        return Field::text(name, width);
    case 'N':
    case 'F':
        if (decimals > Decimal::maxDigits)
            throw Failure(QString("欄位 %1 的小數位數不正確").arg(name));
        return Field::number(name, width, decimals);
    case 'I':
        return ofWidth(4, Field::integer(name));
    case 'D':
        return ofWidth(8, Field::date(name));
    case 'L':
        return ofWidth(1, Field::logical(name));
    case 'M':
        return ofWidth(4, Field::memo(name));
    case 'G':
        return ofWidth(4, Field::picture(name));
    }
    return Field::picture(name);
}

QString nameIn(QByteArrayView described)
{
    const QByteArray name(described.data(), qstrnlen(described.data(), descriptor::longestName));
    if (name.isEmpty() || std::ranges::any_of(name, [](quint8 byte) { return byte <= ' '; }))
        throw Failure("欄位名稱不正確");
    // In lower case before columnsOf compares them, so that names differing only in case count as
    // duplicates.
    return big5::decode(name).toLower();
}

std::vector<Column> columnsOf(QByteArrayView head)
{
    std::vector<Column> columns;
    QSet<QString> names;
    int offset = sizeof liveMark;
    // Offsets are added up from the widths, not taken from the descriptors: a text of 10 and a
    // date of 8 lie at 1 and 11, and the record must then be 19 bytes long. A header without its
    // end mark runs into part, which throws.
    for (int at = header::size; little<quint8>(head, at) != endOfDescriptors; at += descriptor::size) {
        const QByteArrayView described = part(head, at, descriptor::size);
        const QString name = nameIn(described);
        const char type = described[descriptor::type];
        const int width = little<quint8>(described, descriptor::width);
        if (names.contains(name) || width == 0)
            throw Failure(QString("欄位 %1 重複或沒有寬度").arg(name));
        names << name;
        columns.push_back({fieldOf(name, type, width, little<quint8>(described, descriptor::decimals)), type,
                           offset, width});
        offset += width;
    }
    if (columns.empty() || offset != little<quint16>(head, header::recordLength))
        throw Failure("欄位與每筆資料的長度不符");
    return columns;
}

class MemoFile {
public:
    explicit MemoFile(QByteArrayView bytes) : bytes_(bytes), unread_(bytes.size()) {}

    // Block 0 means no contents and needs no memo file. Block 8 at 64 bytes a block begins at byte
    // 512, just behind the header; a block size of 0 gives a start of 0, which is refused.
    QByteArrayView entry(quint32 block)
    {
        if (block == 0)
            return {};
        if (bytes_.isEmpty())
            throw Failure("找不到同名的備註檔(.FPT)");
        const qint64 start = qint64(block) * big<quint16>(bytes_, memo::blockSize);
        const quint32 length = big<quint32>(bytes_, start + memo::entryLength);
        // Rows that all name one large entry would otherwise use up the memory.
        unread_ -= length;
        if (start < memo::headerSize || unread_ < 0 || big<quint32>(bytes_, start) > memo::objectKind)
            throw Failure("備註檔(.FPT)已損毀");
        return part(bytes_, start + memo::entryHeaderSize, length);
    }

private:
    QByteArrayView bytes_;
    qint64 unread_;
};

std::optional<QString> strictlyDecoded(QByteArrayView bytes)
{
    constexpr char substitute = 0x1a; // what a single wrong byte may become
    const QString text = big5::decode(bytes);
    // A substitute that stood in the file itself is let through: only a count that differs shows
    // that decoding has put one in.
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar::Null) ||
        text.count(QLatin1Char(substitute)) != bytes.count(substitute))
        return std::nullopt;
    return text;
}

QString textIn(QByteArrayView bytes)
{
    bytes = withoutPadding(bytes);
    if (const auto text = strictlyDecoded(bytes))
        return *text;
    // Other programs cut a text in the middle of its last character.
    if (const auto text = strictlyDecoded(bytes.chopped(1)))
        return *text;
    throw Failure("不是 Big5 文字");
}

Decimal numberIn(QByteArrayView bytes)
{
    const QString digits = QString::fromLatin1(withoutPadding(bytes));
    // A blank cell is a default Decimal, not an error. Leading spaces, which right alignment
    // leaves, reach parse as they are.
    if (const auto number = digits.isEmpty() ? Decimal() : Decimal::parse(digits))
        return *number;
    throw Failure("不是數字");
}

QDate dateIn(QByteArrayView bytes)
{
    const QString digits = QString::fromLatin1(withoutPadding(bytes));
    if (digits.isEmpty() || digits == "00000000")
        return {};
    // Digits that do not fill the cell count as 0, which makes no valid date. 20240315 gives 2024,
    // 3 and 15.
    const int number = digits.size() == bytes.size() ? digits.toInt() : 0;
    const QDate date(number / 10000, number / 100 % 100, number % 100);
    if (!date.isValid())
        throw Failure("不是日期");
    return date;
}

bool truthIn(char letter)
{
    if (QByteArrayView("TtYy").contains(letter))
        return true;
    // The null byte is tested by itself, as the view of a string literal ends before its null. A
    // blank or a question mark counts as false.
    if (letter != '\0' && !QByteArrayView("FfNn? ").contains(letter))
        throw Failure("不是邏輯值");
    return false;
}

Value valueIn(QByteArrayView cell, const Column& column, MemoFile& memos)
{
    switch (column.field.type) {
    case Type::Text:
        return textIn(cell);
    case Type::Number:
        return numberIn(cell);
    case Type::Integer:
        return little<qint32>(cell);
    case Type::Date:
        return dateIn(cell);
    case Type::Logical:
        return truthIn(cell.front());
    case Type::Memo:
        return textIn(memos.entry(little<quint32>(cell)));
    case Type::Picture:
        break;
    }
    // The copy made here frees the value from the file's bytes. For a type not known, the cell
    // itself is the value.
    return Value((column.type == 'G' ? memos.entry(little<quint32>(cell)) : cell).toByteArray());
}

// The number is the record's place in the file from 1, with deleted records counted, and serves
// only the messages.
RowValues valuesIn(QByteArrayView record, qint64 number, const std::vector<Column>& columns, MemoFile& memos)
{
    if (record.front() != liveMark)
        throw Failure(QString("第 %1 筆資料已損毀").arg(number));
    RowValues values;
    values.reserve(columns.size());
    for (const Column& column : columns) {
        try {
            values.push_back(
                column.field.conform(valueIn(part(record, column.offset, column.width), column, memos)));
        } catch (const Failure& failure) {
            throw Failure(QString("第 %1 筆的欄位 %2:%3")
                              .arg(QString::number(number), column.field.name, failure.message()));
        }
    }
    return values;
}

void checkKind(QByteArrayView table)
{
    if (std::ranges::count(readableTypes, little<quint8>(table, header::type)) == 0)
        throw Failure("不是資料表檔案");
    if (std::ranges::count(readableCodePages, little<quint8>(table, header::codePage)) == 0)
        throw Failure("字碼不是 Big5");
}

} // namespace

Table decodeExchangeTable(const ExchangeFiles& files)
{
    checkKind(files.table);
    const qint64 first = little<quint16>(files.table, header::firstRecord);
    const std::vector<Column> columns = columnsOf(part(files.table, 0, first));
    const qint64 length = little<quint16>(files.table, header::recordLength);
    const qint64 count = little<quint32>(files.table, header::recordCount);
    // The length is at least 2 here, since columnsOf has matched it to the mark and one or more
    // columns, so nothing is divided by zero. The remainder is dropped, which lets an end mark
    // through: 362 bytes with a header of 328 and records of 11 give 34 / 11 = 3.
    if (count != (files.table.size() - first) / length)
        throw Failure("資料筆數與檔案大小不符");

    std::vector<Field> fields;
    std::ranges::transform(columns, std::back_inserter(fields), &Column::field);
    Table rows{Schema(std::move(fields))};
    MemoFile memos(files.memos);
    for (qint64 index = 0; index < count; ++index) {
        const QByteArrayView record = part(files.table, first + index * length, length);
        if (record.front() != deletedMark)
            rows.adopt({rows.schema(), valuesIn(record, index + 1, columns, memos)});
    }
    return rows;
}

Table readExchangeTable(const QString& path)
{
    // Far beyond the tables of the largest company, and small enough to be held twice.
    constexpr qint64 largestTable = 256 << 20;
    const auto unreadable = [&](const QString& cause) {
        return Failure(QString("無法讀取資料表 %1\n%2").arg(QDir::toNativeSeparators(path), cause));
    };
    const QString memoPath = memoFileOf(path);
    ExchangeFiles files;
    try {
        // The limit holds for each file by itself. A missing memo file is no error yet: MemoFile
        // complains only when a cell names a block.
        files = {readFile(path, largestTable),
                 QFile::exists(memoPath) ? readFile(memoPath, largestTable) : QByteArray()};
    } catch (const UnfitFile& unfit) {
        throw unreadable(unfit.cause() == UnfitFile::Cause::TooLarge ? "檔案超出可匯入的大小"
                                                                     : "不是資料表檔案");
    }
    try {
        return decodeExchangeTable(files);
    } catch (const Failure& failure) {
        throw unreadable(failure.message());
    }
}

} // namespace semox
