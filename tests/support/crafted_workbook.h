// Workbooks written by hand, part by part, to hold what no spreadsheet program would write.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace semox {

struct ArchivePart {
    QString name;
    QByteArray bytes;
    qint64 padding = 0; // blanks after the bytes, made as they are written: a bomb of a few kilobytes
    QByteArray tail;    // after the blanks
};

// Throws std::runtime_error when the archive cannot be written.
void writeArchive(const QString& path, const std::vector<ArchivePart>& parts);

// A workbook of one sheet whose <sheetData> holds these rows, and a shared-string part when one is given:
// "<si><t>E01</t></si>". The parts stay as they are given, so they may be damaged; after the rows there
// may be padding, so many blanks. Cells of style 1 (s="1") show dates.
void writeCraftedWorkbook(const QString& path, const QByteArray& rows, const QByteArray& sharedTexts = {},
                          qint64 padding = 0);

} // namespace semox
