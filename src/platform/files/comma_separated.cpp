#include "platform/files/comma_separated.h"

#include "platform/files/atomic_file.h"

namespace semox {
namespace {

QString entry(const Value& value)
{
    if (!value.isText())
        return value.text();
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

} // namespace semox
