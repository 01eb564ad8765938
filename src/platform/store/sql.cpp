/*
 * Builds pieces of SQL text for names, lists and literals, and joins fragments in such a way that
 * their bound values stay in the order of their placeholders.
 */
#include "platform/store/sql.h"

namespace semox {

Sql& Sql::operator+=(const Sql& more)
{
    text += more.text;
    bound.insert(bound.end(), more.bound.begin(), more.bound.end());
    return *this;
}

QString quotedName(const QString& name)
{
    // A quote inside a name is doubled, so a"b becomes "a""b" and cannot end the name early.
    QString quoted;
    quoted.reserve(name.size() + 2);
    quoted += u'"';
    quoted += name.contains(u'"') ? QString(name).replace(u'"', "\"\"") : name;
    return quoted += u'"';
}

QString quotedNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << quotedName(name);
    return quoted.join(", ");
}

QString placeholders(size_t count)
{
    return QStringList(count, "?").join(", ");
}

QString emptyLiteral(const Field& field)
{
    if (field.isNumeric() || field.type == Field::Type::Logical)
        return "0";
    return field.type == Field::Type::Picture ? "x''" : "''";
}

QString hasNonAscii(const QString& column)
{
    // SQLite counts characters for a text but bytes for a blob, so é gives 1 against 2.
    return QString("length(%1) <> length(CAST(%1 AS BLOB))").arg(column);
}

} // namespace semox
