/*
 * Turns a sheet into the three XML parts of a Word document, packs them into a zip archive in
 * memory and only then writes the file. document() walks the rows once and appends markup as it
 * goes, so a table stays open until a page start or the last row closes it. Millimetres become
 * twips on the way out, and type sizes in points become half points.
 */
#include "platform/files/word_writer.h"

#include "platform/files/atomic_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <numeric>
#include <optional>
#include <span>
#include <zip.h>

namespace semox {
namespace {

constexpr char declaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

constexpr char contentTypes[] =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

constexpr char relationships[] =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="word/document.xml" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/>)"
    R"(</Relationships>)";

constexpr double topMargin = 10; // millimetres

// Word measures in twentieths of a point.
int twips(double millimetres)
{
    // An inch is 25.4 mm or 1440 twips, so 10 mm gives 567.
    return qRound(millimetres * 1440 / 25.4);
}

// The columns must lie within sheet.widths, as subspan() does not check them.
double widthOf(const Sheet& sheet, int column, int span)
{
    const auto widths = std::span(sheet.widths).subspan(column, span);
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

QString escaped(QString text)
{
    // Tab and line feed stay, the latter for paragraph() to turn into breaks; a carriage return
    // goes.
    static const QRegularExpression notInXml(R"([\x00-\x08\x0b-\x1f\x{fffe}\x{ffff}])");
    return text.remove(notInXml).toHtmlEscaped();
}

QString edge(const char* side, CellFormat::Line line)
{
    if (line == CellFormat::Line::None)
        return {};
    // Border widths are in eighths of a point: 4 is half a point, 12 is one and a half.
    return QString(R"(<w:%1 w:val="single" w:sz="%2" w:color="000000"/>)")
        .arg(side)
        .arg(line == CellFormat::Line::Thin ? 4 : 12);
}

QString paragraph(const SheetCell& cell)
{
    using enum CellFormat::Align;
    const CellFormat& format = cell.format;
    const bool right = format.align == Right || (format.align == ByKind && cell.value.isNumber());
    const QString alignment = format.align == Centre ? "center" : right ? "right" : "left";
    const QString font = QString(R"(<w:rFonts w:ascii="%1" w:hAnsi="%1" w:eastAsia="%1"/>)").arg(format.font);
    // Escaped first, or the tags put in for line feeds would be escaped too.
    const QString text =
        escaped(cell.value.text()).replace('\n', R"(</w:t><w:br/><w:t xml:space="preserve">)");
    // The line height is 1.25 times the type size, in twips: 11 points give 275. Half points are
    // cut off, not rounded, so that a fitted size is never exceeded: 8.34 points become 16.
    return QString(R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="%1" w:lineRule="exact"/>)")
               .arg(qRound(format.size * 25)) +
           QString(R"(<w:jc w:val="%1"/></w:pPr><w:r><w:rPr>)").arg(alignment) + font +
           (format.bold ? "<w:b/>" : "") + (format.italic ? "<w:i/>" : "") +
           QString(R"(<w:sz w:val="%1"/></w:rPr>)").arg(static_cast<int>(format.size * 2)) +
           R"(<w:t xml:space="preserve">)" + text + "</w:t></w:r></w:p>";
}

// An amount must not break over two lines, even in the wide digits of a substitute font.
double fittingSize(const SheetCell& cell, double millimetres)
{
    constexpr double widestDigit = 0.68; // of the type size
    const QString text = cell.value.text();
    if (text.isEmpty() || !Decimal::parse(text))
        return cell.format.size;
    // Counts every character as a widest digit: ten characters in 20 mm get 1134 / 20 / 6.8, about
    // 8.34 points, where 11 were asked for.
    return std::min(cell.format.size, twips(millimetres) / 20.0 / (widestDigit * text.size()));
}

QString tableCell(const Sheet& sheet, SheetCell cell)
{
    const double width = widthOf(sheet, cell.column, cell.span);
    // Must come before paragraph(), which takes line height and type size from it. The cell is a
    // copy, so the sheet keeps its own size.
    cell.format.size = fittingSize(cell, width);
    const CellFormat::Edges& edges = cell.format.edges;
    return QString(R"(<w:tc><w:tcPr><w:tcW w:w="%1" w:type="dxa"/><w:gridSpan w:val="%2"/><w:tcBorders>)")
               .arg(twips(width))
               .arg(cell.span) +
           edge("top", edges.top) + edge("left", edges.left) + edge("bottom", edges.bottom) +
           edge("right", edges.right) + "</w:tcBorders></w:tcPr>" + paragraph(cell) + "</w:tc>";
}

// Gaps become empty cells, so that later cells stay in their columns: with five columns and one
// cell at column 1 spanning 2, fillers cover column 0 and columns 3 to 4. This relies on the cells
// running from left to right.
QString tableRow(const Sheet& sheet, const SheetRow& row)
{
    QString xml = "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
    int next = 0;
    const auto fillUpTo = [&](int column) {
        // At the default 11 points an empty filler could make the row taller than its texts do.
        if (column > next)
            xml += tableCell(sheet, {.column = next, .format = {.size = 8}, .span = column - next});
    };
    for (const SheetCell& cell : row.cells) {
        fillUpTo(cell.column);
        xml += tableCell(sheet, cell);
        next = cell.column + cell.span;
    }
    fillUpTo(static_cast<int>(sheet.widths.size()));
    return xml + "</w:tr>";
}

// Leaves the table open; the caller must close it.
QString tableStart(const Sheet& sheet)
{
    QString xml = R"(<w:tbl><w:tblPr><w:jc w:val="center"/><w:tblLayout w:type="fixed"/><w:tblCellMar>)"
                  R"(<w:left w:w="20" w:type="dxa"/><w:right w:w="20" w:type="dxa"/>)"
                  R"(</w:tblCellMar></w:tblPr><w:tblGrid>)";
    for (double width : sheet.widths)
        xml += QString(R"(<w:gridCol w:w="%1"/>)").arg(twips(width));
    return xml + "</w:tblGrid>";
}

// A table must be followed by a paragraph; this one takes no room.
QString thinParagraph(bool startsPage)
{
    return QString(R"(<w:p><w:pPr>%1<w:spacing w:after="0" w:line="20" w:lineRule="exact"/></w:pPr></w:p>)")
        .arg(startsPage ? "<w:pageBreakBefore/>" : "");
}

QString section(const Sheet& sheet)
{
    // What the columns leave of the paper is halved into side margins: 180 mm on 210 gives 15
    // each. A table wider than the paper gets none.
    const double used = widthOf(sheet, 0, static_cast<int>(sheet.widths.size()));
    return QString(R"(<w:sectPr><w:pgSz w:w="%1" w:h="%2" w:orient="%3"/><w:pgMar w:top="%4" w:right="%5" )"
                   R"(w:bottom="%4" w:left="%5" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>)")
        .arg(twips(sheet.paper.width()))
        .arg(twips(sheet.paper.height()))
        .arg(sheet.isLandscape() ? "landscape" : "portrait")
        .arg(twips(topMargin))
        .arg(twips(std::max(0.0, sheet.paper.width() - used) / 2));
}

QByteArray document(const Sheet& sheet)
{
    QString xml =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    if (!sheet.rows.empty() && !sheet.widths.empty()) {
        xml += tableStart(sheet);
        for (const SheetRow& row : sheet.rows) {
            // A page start on the first row is ignored, since it would leave a table without rows
            // before it. The paragraph in between also keeps Word from joining the two tables.
            if (row.startsPage && &row != &sheet.rows.front())
                xml += "</w:tbl>" + thinParagraph(true) + tableStart(sheet);
            xml += tableRow(sheet, row);
        }
        xml += "</w:tbl>";
    }
    return (xml + thinParagraph(false) + section(sheet) + "</w:body></w:document>").toUtf8();
}

using Members = std::vector<std::pair<const char*, QByteArray>>;

// Made in memory, so that the file is written as every other one is.
std::optional<QByteArray> zipped(const Members& members)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr) : nullptr;
    if (!archive) {
        zip_source_free(buffer);
        return std::nullopt;
    }
    // The archive now owns the buffer and drops it on closing; this second reference keeps the
    // result readable afterwards.
    zip_source_keep(buffer);
    const auto freeBuffer = qScopeGuard([&] { zip_source_free(buffer); });
    const auto add = [&](const Members::value_type& member) {
        // The bytes are not copied, so the members must outlive zip_close(), which reads them.
        zip_source_t* source = zip_source_buffer(archive, member.second.constData(), member.second.size(), 0);
        if (source && zip_file_add(archive, member.first, source, 0) >= 0)
            return true;
        // zip_file_add() takes over the source only when it succeeds.
        zip_source_free(source);
        return false;
    };
    if (!std::ranges::all_of(members, add) || zip_close(archive) != 0) {
        // A failed zip_close() leaves the archive open, so both failures end here.
        zip_discard(archive);
        return std::nullopt;
    }
    zip_stat_t size;
    if (zip_source_stat(buffer, &size) != 0 || zip_source_open(buffer) != 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(size.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), size.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(size.size))
        return std::nullopt;
    return bytes;
}

} // namespace

void writeWordFile(const QString& path, const Sheet& sheet)
{
    const Members members{
        {"[Content_Types].xml", QByteArray(declaration) + contentTypes},
        {"_rels/.rels", QByteArray(declaration) + relationships},
        {"word/document.xml", declaration + document(sheet)},
    };
    const std::optional<QByteArray> bytes = zipped(members);
    // Nothing has touched the path yet, so a file already there stays as it was.
    if (!bytes)
        throw Failure(
            QString("無法寫入檔案 %1：請檢查資料夾、權限及磁碟空間").arg(QDir::toNativeSeparators(path)));
    replaceFile(path, *bytes);
}

} // namespace semox
