// Pages as files. Each writer throws Failure and then leaves no partial file.
#pragma once

#include "platform/report/pages.h"

namespace semox::report {

void writePdf(const Pages& pages, const QString& path);
void writeHtml(const Pages& pages, const QString& path);
// Aligned columns in UTF-8 with a byte-order mark.
void writeText(const Pages& pages, const QString& path);
// One picture for each page: the main name, the page's number from 1, and ".JPG".
void writeJpegs(const Pages& pages, const QString& mainName);

// The report document keeps finished pages, to be opened again without their data. It is XML, whatever
// its file is called.
inline const QString documentExtension = QStringLiteral("RPD");
void writeDocument(const Pages& pages, const QString& path);
Pages readDocument(const QString& path);

} // namespace semox::report
