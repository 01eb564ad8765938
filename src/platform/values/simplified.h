// Simplified Chinese: its character forms, and its code page 936.
#pragma once

#include <QByteArray>
#include <QString>

namespace semox::gb {

QString simplified(const QString& text);
QString traditional(const QString& text);

// Throws Failure for a character that the code page lacks.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace semox::gb
