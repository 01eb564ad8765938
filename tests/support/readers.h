// Reads the files that we write with other people's programs.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace semox {

// The path of the file that LibreOffice makes of it in that folder: "xlsx", "pdf", ...
QString converted(const QString& path, const QString& format, const QTemporaryDir& folder);

// As pdftotext lays it out, with a form feed after each page.
QString pdfText(const QString& path);

// What pdfinfo says of it.
QString pdfInfo(const QString& path);

// What pdffonts says of it: a line for each font, with whether the file carries it ("emb").
QString pdfFonts(const QString& path);

// The cells of a workbook or of comma-separated text as LibreOffice holds them: texts in quotes, numbers
// and dates bare and in their cells' formats, with '|' between the columns.
QString spreadsheetText(const QString& path);

// A Word file as LibreOffice prints it, in the form of pdfText.
QString documentText(const QString& path);

// An exchange table as dbfread sees it: its type and code page, its fields, then each row.
QStringList exchangeTableLines(const QString& path);

} // namespace semox
