/*
 * Turns a table into comma-separated text and reads such text back into lists of entries. The
 * writer builds the whole text in memory and hands it to replaceFile in one piece; the reader
 * walks it one character at a time, with a single flag for being inside quotation marks.
 */
#include "platform/files/comma_separated.h"

#include "platform/files/atomic_file.h"
#include "platform/files/text_file.h"

namespace semox {
namespace {

QString entry(const Value& value)
{
    if (!value.isText())
        return value.text();
    // Text is quoted even when it needs none, and its own quotation marks are doubled: 5" pipe
    // becomes "5"" pipe".
    return '"' + value.text().replace('"', R"("")") + '"';
}

} // namespace

void writeCommaSeparated(const QString& path, const Table& rows)
{
    QStringList names;
    for (const Field& field : rows.schema())
        if (field.type != Field::Type::Picture)
            names << field.name;

    QString text = QChar(QChar::ByteOrderMark) + names.join(',') + "\r\n";
    for (const Record& row : rows) {
        QStringList entries;
        for (const QString& name : names)
            entries << entry(row[name]);
        text += entries.join(',') + "\r\n";
    }
    replaceFile(path, text.toUtf8());
}

std::vector<QStringList> readCommaSeparated(const QString& path)
{
    // The added line break ends a last line that has none, and keeps the look at the next
    // character below within the text.
    const QString text = readTextFile(path) + '\n';
    std::vector<QStringList> lines;
    QStringList entries{QString()};
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == '"' && quoted && text[at + 1] == '"') {
            entries.back() += text[++at];
        } else if (character == '"' && (quoted || entries.back().isEmpty())) {
            // A mark opens a quotation only at the start of an entry; further on in an unquoted
            // one it is kept as a character.
            quoted = !quoted;
        } else if (quoted || (character != ',' && character != '\n')) {
            entries.back() += character;
        } else if (character == ',') {
            entries << QString();
        } else if (const QStringList line = std::exchange(entries, {QString()}); !line.join("").isEmpty()) {
            // A line whose entries are all empty, such as ",,", is dropped too, so positions here
            // need not match lines of the file.
            lines.push_back(line);
        }
    }
    if (quoted)
        throw Failure("檔案 " + QDir::toNativeSeparators(path) + " 內有引號沒有結束");
    return lines;
}

} // namespace semox
