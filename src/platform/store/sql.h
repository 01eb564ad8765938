// Pieces of SQL, and the forms in which the file holds values.
#pragma once

#include "platform/values/field.h"

namespace semox {

// A text with one '?' for each bound value.
struct Sql {
    QString text;
    std::vector<Value> bound;

    Sql& operator+=(const Sql& more);
    friend Sql operator+(Sql a, const Sql& b) { return std::move(a += b); }
};

QString quotedName(const QString& name);
QString quotedNames(const QStringList& names); // with commas between them
QString placeholders(size_t count);            // "?, ?, ?"

// The field's empty value as a literal.
QString emptyLiteral(const Field& field);

// Texts in which every character is ASCII sort the same by Big5 as by a plain index. This tells the others
// from them; a query uses the index of those others only if it words the test exactly as the index does.
QString hasNonAscii(const QString& column);

} // namespace semox
