// Pages as the contents of a file. Each of these throws Failure.
#pragma once

#include "platform/report/pages.h"

namespace semox::report {

QByteArray asPdf(const Pages& pages);
QByteArray asHtml(const Pages& pages);
// Aligned columns in UTF-8 with a byte-order mark.
QByteArray asText(const Pages& pages);
QByteArray asJpeg(const Page& page);

// The report document keeps finished pages, to be opened again without their data. It is XML, whatever
// its file is called.
inline const QString documentExtension = QStringLiteral("RPD");
QByteArray asDocument(const Pages& pages);
// The path only names the file in the message.
Pages parseDocument(const QByteArray& bytes, const QString& path);

} // namespace semox::report
