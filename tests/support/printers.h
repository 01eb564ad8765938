// Lets GoogleTest show the project's values in a failed expectation.
#pragma once

#include "platform/values/value.h"

#include <QStringList>
#include <gmock/gmock.h>

// GoogleTest finds PrintTo by the namespace of the argument's type, so the overloads for Qt's
// types stand in the global namespace and those for the project's own in semox.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(" | ").toStdString() << ']';
}
// Letters, digits, spaces and "-._~" stay readable and other bytes become %XX: a line feed shows
// as %0A, a percent sign as %25.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.toPercentEncoding(" ").toStdString();
}
inline void PrintTo(const QDate& date, std::ostream* out)
{
    PrintTo(date.toString(Qt::ISODate), out);
}

namespace semox {

inline void PrintTo(const Decimal& number, std::ostream* out)
{
    *out << number.toString().toStdString();
}
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.text().toStdString();
}

} // namespace semox
