/*
 * Runs one prepared statement that is borrowed from the connection's cache, from binding its
 * values through stepping over its rows to handing it back. Values become SQLite's integers, texts
 * and blobs on the way in, and the fields of a schema decide how the columns are read on the way
 * out. A column can be read only while next() has just returned true.
 */
#include "platform/store/statement.h"

#include <sqlite3.h>

namespace semox {
namespace {

constexpr int isoDateLength = 10;

// By hand, because Qt's own conversions would take most of the time of reading or writing a row.
QDate readDate(const char* text, int size)
{
    // An empty column ends here too, before its pointer is read, and gives a null date.
    if (size != isoDateLength)
        return {};
    // Each pair of digits is read at a fixed place: 2024-03-15 gives 20 * 100 + 24, then 03 from
    // place 5 and 15 from place 8.
    const auto pair = [text](int at) { return (text[at] - '0') * 10 + text[at + 1] - '0'; };
    return {pair(0) * 100 + pair(2), pair(5), pair(8)};
}

QStringView writeDate(QDate date, char16_t* text)
{
    // A null date is thus bound as an empty text, which readDate turns back into a null date.
    if (!date.isValid())
        return {};
    int year, month, day;
    date.getDate(&year, &month, &day);
    for (const auto& [at, pair] : {std::pair{0, year / 100}, {2, year % 100}, {5, month}, {8, day}}) {
        text[at] = u'0' + pair / 10;
        text[at + 1] = u'0' + pair % 10;
    }
    text[4] = text[7] = u'-';
    return {text, isoDateLength};
}

void writeUtf8(QStringView text, std::string& buffer)
{
    const size_t size = text.size();
    buffer.resize(size);
    const char16_t* units = text.utf16();
    char* bytes = buffer.data();
    for (size_t i = 0; i < size; ++i) {
        // The first character beyond ASCII gives up the byte-by-byte copy, and the whole text is
        // converted anew over what was written so far.
        if (units[i] > 0x7f) {
            const QByteArray utf8 = text.toUtf8();
            buffer.assign(utf8.constData(), utf8.size());
            return;
        }
        bytes[i] = static_cast<char>(units[i]);
    }
}

} // namespace

Statement::Statement(Connection& connection, const Sql& sql)
    : connection_(connection), borrowed_(connection.borrow(sql.text)),
      statement_(borrowed_.mapped().statement.get())
{
    for (size_t position = 0; position < sql.bound.size(); ++position)
        bind(static_cast<int>(position), sql.bound[position]);
}

Statement::~Statement()
{
    // The reset ends any read still under way, and the bindings are cleared because they point
    // into buffers that go back to the cache with the statement. Both must come before the node is
    // moved away.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    connection_.giveBack(std::move(borrowed_));
}

void Statement::check(int code) const
{
    if (code != SQLITE_OK)
        connection_.fail(code);
}

void Statement::bind(int position, const Value& stored)
{
    if (stored.isText()) {
        bindText(position, stored.text());
    } else if (stored.isDate()) {
        char16_t text[isoDateLength];
        bindText(position, writeDate(stored.date(), text));
    } else if (stored.isBytes()) {
        // This array is gone before the statement runs, so SQLite is told to make its own copy.
        const QByteArray bytes = stored.bytes();
        check(
            sqlite3_bind_blob64(statement_, position + 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT));
    } else if (const Decimal number = stored.number(); number == number.whole()) {
        check(sqlite3_bind_int64(statement_, position + 1, number.whole()));
    } else {
        // Only whole numbers reach the file: 1250 is bound, 12.5 is refused rather than rounded.
        throw storeFailure(connection_.path(), QString("數值 %1 未換算為欄位的最小單位").arg(stored.text()));
    }
}

void Statement::bind(int position, const Field& field, const Value& value)
{
    if (field.isNumeric())
        check(sqlite3_bind_int64(statement_, position + 1, value.number().scaled(field.decimals)));
    else
        bind(position, value);
}

void Statement::bindText(int position, QStringView text)
{
    std::vector<std::string>& texts = borrowed_.mapped().texts;
    if (position >= std::ssize(texts))
        connection_.fail(sqlite3_bind_null(statement_, position + 1));
    // SQLite keeps only a pointer to this buffer. It lives in the borrowed node and so outlasts
    // the run, and must not change until the position is bound again or cleared.
    std::string& buffer = texts[position];
    writeUtf8(text, buffer);
    check(sqlite3_bind_text(statement_, position + 1, buffer.c_str(), static_cast<int>(buffer.size()),
                            SQLITE_STATIC));
}

bool Statement::next()
{
    for (;;) {
        // Asked only before the first row; later steps go on with a read that has already begun.
        if (!started_)
            connection_.checkUsable();
        const int code = sqlite3_step(statement_);
        const bool hadRows = std::exchange(started_, code == SQLITE_ROW);
        if (started_) {
            connection_.countRow();
            return true;
        }
        // Lets go of the file after the last row as well as after an error. The bindings survive,
        // so the statement can run again with the same values.
        sqlite3_reset(statement_);
        if (code == SQLITE_DONE)
            return false;
        // Once the caller has seen a row, starting over would give it the same rows twice, so only
        // a run that fails before its first row is waited for and tried again.
        if (hadRows)
            connection_.fail(code);
        connection_.waitOrFail(code);
    }
}

int Statement::run()
{
    while (next()) {
    }
    return sqlite3_changes(connection_.handle());
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QString Statement::text(int column) const
{
    // Read as a memo, so trailing spaces are cut here too.
    return value(column, Field::memo({})).text();
}

Value Statement::value(int column, const Field& field) const
{
    sqlite3_value* stored = sqlite3_column_value(statement_, column);
    if (field.isNumeric())
        return Decimal::fromScaled(sqlite3_value_int64(stored), field.decimals);
    if (field.type == Field::Type::Logical)
        return sqlite3_value_int64(stored) != 0;

    // The pointer holds only until the next step or reset, so everything below copies out of it.
    // The size is asked for after the bytes, the order SQLite advises.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(stored));
    int size = sqlite3_value_bytes(stored);
    if (field.type == Field::Type::Date)
        return readDate(bytes, size);
    if (field.type == Field::Type::Picture)
        return Value(QByteArray(bytes, size));
    while (size > 0 && bytes[size - 1] == ' ')
        --size;
    return size > 0 ? QString::fromUtf8(bytes, size) : QString();
}

Record Statement::record(const Schema& schema, qint64 id) const
{
    RowValues values;
    values.reserve(schema.size());
    int column = 0;
    // Columns are matched by position, not by name, so the query must select them in the schema's
    // order; further columns may follow.
    for (const Field& field : schema)
        values.push_back(value(column++, field));
    return {schema, std::move(values), id};
}

} // namespace semox
