/*
 * Turns finished pages into the bytes of a file. PDF and JPEG hand the pages to the painting code,
 * while HTML is put together as strings, page by page, with lengths in millimetres. Plain text
 * goes another way: the pages become a grid of cells, a first pass over the whole grid fixes where
 * the columns start, and a second pads each row to those starts.
 */
#include "platform/report/conversions.h"

#include "platform/report/cell_grid.h"
#include "platform/report/painting.h"

#include <QBuffer>
#include <QImageReader>
#include <QPdfWriter>

namespace semox::report {

namespace {

// The line height equals the height of the box, so a line of text stands in the middle of it.
QString htmlPlace(const QRectF& box)
{
    return QString::asprintf("left:%.2fmm;top:%.2fmm;width:%.2fmm;height:%.2fmm;line-height:%.2fmm",
                             box.left(), box.top(), box.width(), box.height(), box.height());
}

// The viewBox is the page in millimetres, so shades and rules keep their page coordinates, and a
// dash array of 1 gives dashes and gaps of one millimetre.
QString htmlDrawing(const Page& page)
{
    QString svg = QString("<svg viewBox=\"0 0 %1 %2\">\n").arg(page.size.width()).arg(page.size.height());
    for (const QRectF& shade : page.shades)
        svg +=
            QString::asprintf("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"#%06x\"/>\n",
                              shade.left(), shade.top(), shade.width(), shade.height(), shadeColour);
    for (const auto& [line, thickness, dashed] : page.rules)
        svg += QString::asprintf(
            "<path d=\"M%.2f %.2fL%.2f %.2f\" stroke=\"#000\" stroke-width=\"%.2f\"%s/>\n", line.x1(),
            line.y1(), line.x2(), line.y2(), thickness, dashed ? " stroke-dasharray=\"1\"" : "");
    return svg + "</svg>\n";
}

QString htmlPicture(const PlacedPicture& picture)
{
    QBuffer buffer;
    buffer.setData(picture.bytes);
    // The format is detected from the bytes and becomes the MIME subtype, as in image/png. Bytes
    // of no recognised format leave the picture out of the page.
    const QString format = QImageReader(&buffer).format();
    if (format.isEmpty())
        return {};
    return QString("<img alt=\"\" style=\"%1\" src=\"data:image/%2;base64,%3\">\n")
        .arg(htmlPlace(picture.box), format, picture.bytes.toBase64());
}

QString htmlPage(const Page& page)
{
    static const QStringList alignments{"left", "center", "right"};
    QString html = QString("<section style=\"width:%1mm;height:%2mm\">\n")
                       .arg(page.size.width())
                       .arg(page.size.height());
    // Everything in a section is positioned, so later elements cover earlier ones: shades and
    // rules lie lowest, then pictures, then text.
    html += htmlDrawing(page);
    for (const PlacedPicture& picture : page.pictures)
        html += htmlPicture(picture);
    for (const PlacedText& text : page.texts) {
        // One arg call fills all five places in a single pass, so a %1 within the printed text
        // stays as it is. Chained calls would replace it.
        for (const TextLine& line : text.lines)
            html += QString("<p class=\"%1\" style=\"%2;font-size:%3pt%4\">%5</p>\n")
                        .arg(alignments[int(text.align)], htmlPlace(line.box), QString::number(text.size),
                             text.bold ? ";font-weight:bold" : "", line.text.toHtmlEscaped());
    }
    return html + "</section>\n";
}

constexpr int columnGap = 2;

QString oneLine(const GridCell& cell)
{
    return QString(cell.text).replace('\n', ' ');
}

// Where each column starts, in half-width characters, so that every cell of a table has room.
std::vector<int> textColumns(const CellGrid& grid)
{
    std::vector<int> starts(grid.widths.size() + 1);
    // Works from left to right, so starts[cell.column] is final when a cell that ends here asks
    // for room. A character stands for 2 mm: a first column of 15 mm gets 7 characters, but a cell
    // of 10 half-widths in it moves the next start to 10 + 2 = 12. Paragraphs don't count, or a
    // long title would push the columns apart.
    for (size_t end = 1; end < starts.size(); ++end) {
        starts[end] = starts[end - 1] + int(grid.widths[end - 1] / 2);
        for (const GridRow& row : grid.rows) {
            for (const GridCell& cell : row.cells) {
                if (size_t(cell.column + cell.span) == end && !row.isParagraph())
                    starts[end] =
                        std::max(starts[end], starts[cell.column] + big5::width(cell.text) + columnGap);
            }
        }
    }
    return starts;
}

QString textLine(const GridRow& row, const std::vector<int>& starts)
{
    QString line;
    for (const GridCell& cell : row.cells) {
        const int spare =
            starts[cell.column + cell.span] - starts[cell.column] - columnGap - big5::width(cell.text);
        // The alignment counts 0, 1 and 2 for left, centre and right, so 6 spare characters put 0,
        // 3 or 6 blanks before the text. A text wider than its columns has negative spare and
        // begins at the column's start.
        const int start = starts[cell.column] + std::max(0, spare) * int(cell.align) / 2;
        // Pads from the width written so far; where an earlier text has run past this start, the
        // cell follows it directly.
        line += QString(std::max(0, start - big5::width(line)), ' ') + oneLine(cell);
    }
    return line + "\r\n";
}

} // namespace

QByteArray asPdf(const Pages& pages)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(pages.title());
    paintAll(pages, writer);
    return pdf.data();
}

QByteArray asHtml(const Pages& pages)
{
    static const QString head = R"(<!DOCTYPE html>
<html lang="zh-Hant-TW">
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
body { margin: 0; font-family: "新細明體", PMingLiU, TW-Sung, serif }
section { position: relative; margin: 0 auto; background: #fff; break-after: page }
section > * { position: absolute; margin: 0 }
p { display: flex; white-space: pre }
.center { justify-content: center }
.right { justify-content: flex-end }
img { object-fit: contain }
@media screen { body { background: #ccc } section { margin: 5mm auto } }
@page { size: %2mm %3mm; margin: 0 }
</style>
</head>
<body>
)";
    const QSizeF size = pages.paper().size;
    QString html = head.arg(pages.title().toHtmlEscaped(), QString::number(size.width()),
                            QString::number(size.height()));
    for (int index = 0; index < pages.count(); ++index)
        html += htmlPage(pages.at(index));
    return html.toUtf8() + "</body>\n</html>\n";
}

QByteArray asText(const Pages& pages)
{
    const CellGrid grid = cellGrid(pages, Headings::Once);
    const std::vector<int> starts = textColumns(grid);
    QByteArray text = "\xEF\xBB\xBF";
    for (const GridRow& row : grid.rows)
        text += textLine(row, starts).toUtf8();
    return text;
}

QByteArray asJpeg(const Page& page)
{
    constexpr int dotsPerInch = 150;
    constexpr int quality = 80;
    QBuffer jpeg;
    if (!picture(page, dotsPerInch).save(&jpeg, "JPEG", quality))
        throw Failure("無法產生 JPG 圖檔");
    return jpeg.data();
}

} // namespace semox::report
