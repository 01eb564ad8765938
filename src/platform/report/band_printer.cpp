/*
 * Measures the bands of a report and turns them into the rules, shades, texts and pictures of a
 * Page. A band's height and its printing rest on the same row edges and item heights, so a band
 * takes up the room that was measured for it. Cells are placed first and free items after them.
 * What a text says and whether a condition holds comes from the Source for the Scope in hand, and
 * nothing is remembered from one call to the next.
 */
#include "platform/report/band_printer.h"

#include "platform/files/atomic_file.h"
#include "platform/report/typesetting.h"

#include <QDir>
#include <QFile>

namespace semox::report {

namespace {

// heightOf takes the side padding off the width before it counts lines, and addText takes off the
// same before it sets them. If the two differed, a text could need more lines than its cell has
// room for.
constexpr double sidePadding = 1;
constexpr double endPadding = 0.7;
constexpr double labelShare = 0.8;

// Memos come with the line ends and tabs of other programs.
QString printable(QString text)
{
    const auto isControl = [](QChar character) { return character.unicode() < ' '; };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    // The pair has to go first, or each line end of two characters would become two line ends.
    // "A\r\nB\tC\r" ends up as "A\nB C". Line ends at the close are dropped, since they would add
    // empty lines to the height.
    text.replace("\r\n", "\n").replace('\r', '\n');
    std::ranges::replace_if(
        text, [&](QChar character) { return isControl(character) && character != '\n'; }, QChar(' '));
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}

// Both the measuring and the printing of a labelled content use this, so the text below starts
// where the height allowed for it.
double labelHeight(const Content& content)
{
    return content.label.empty() ? 0 : lineHeight(content.size * labelShare) + endPadding;
}

void addRule(Page& page, QPointF from, QPointF to, double thickness, bool dashed = false)
{
    // A border of no thickness is how a band says that it has no line there.
    if (thickness > 0)
        page.rules.push_back({{from, to}, thickness, dashed});
}

void addFrame(Page& page, const QRectF& box, const Borders& borders, bool dashed = false)
{
    addRule(page, box.topLeft(), box.topRight(), borders.top, dashed);
    addRule(page, box.bottomLeft(), box.bottomRight(), borders.bottom, dashed);
    addRule(page, box.topLeft(), box.bottomLeft(), borders.sides, dashed);
    addRule(page, box.topRight(), box.bottomRight(), borders.sides, dashed);
}

void addText(Page& page, PlacedText text, VerticalAlign verticalAlign, Overflow overflow)
{
    // A text of nothing but blanks leaves no trace on the page.
    if (QStringView(text.text).trimmed().isEmpty())
        return;
    // A centred text may use the full height. Labels depend on this, as their box has room for
    // only one end padding beside the line.
    const double inset = verticalAlign == VerticalAlign::Middle ? 0 : endPadding;
    const QRectF room = text.box.adjusted(sidePadding, inset, -sidePadding, -inset);
    typeset(text, room, verticalAlign, overflow);
    page.texts.push_back(std::move(text));
}

} // namespace

double cellHeight(double size)
{
    return lineHeight(size) + 2 * endPadding;
}

double BandPrinter::height(const Band& band, const Scope& scope) const
{
    // There is one edge more than there are rows, so back() exists even for a band without rows,
    // where it is 0.
    double height = std::max(band.height, rowEdges(band, scope).back());
    // A line drawn upwards has a box of negative height. One from y = 10 to y = 4 counts as 10,
    // not as 4.
    for (const Item& item : band.items)
        height = std::max(height, item.box.top() + std::max(0.0, heightOf(item, scope)));
    return band.gap + height;
}

double BandPrinter::heightOf(const Content& content, double width, const Scope& scope) const
{
    // Only texts that wrap, and whose condition holds, can take more than one line; a number never
    // does. The first line is part of cellHeight together with the padding, and each further one
    // adds a bare line height.
    qsizetype lines = 1;
    if (content.wrap && source_.holds(content.when, scope)) {
        const Printed printed = source_.print(content.text, scope);
        if (printed.value.isText())
            lines = wrapped(printable(printed.text), content.size, width - 2 * sidePadding).size();
    }
    return labelHeight(content) + cellHeight(content.size) + double(lines - 1) * lineHeight(content.size);
}

double BandPrinter::heightOf(const Item& item, const Scope& scope) const
{
    // Wrapping can make an item taller than its design, but never lower.
    return item.content.wrap ? std::max(item.box.height(), heightOf(item.content, item.box.width(), scope))
                             : item.box.height();
}

// The top of each row, and the bottom of the last. A cell that needs more room gets it from the last row
// that it spans.
std::vector<double> BandPrinter::rowEdges(const Band& band, const Scope& scope) const
{
    std::vector<double> edges(band.rows.size() + 1);
    for (size_t row = 0; row < band.rows.size(); ++row) {
        // A cell from a row above may already have pushed this edge down, hence the maximum. With
        // two rows of 8, a first cell that spans both and needs 20 sets the last edge to 20; the
        // second row asks for only 16, so the edges are 0, 8 and 20.
        edges[row + 1] = std::max(edges[row + 1], edges[row] + band.rows[row].height);
        for (const Cell& cell : band.rows[row].cells) {
            if (!cell.content.wrap)
                continue;
            // Cells move only edges below their own row, so edges[row] is final by now. The span
            // must end within the band, which the band reader checks.
            double& bottom = edges[row + cell.down];
            bottom = std::max(bottom, edges[row] + heightOf(cell.content, cell.width, scope));
        }
    }
    return edges;
}

void BandPrinter::print(const Placement& placement, Page& page) const
{
    Placement below = placement;
    // The gap lies above the band, and height counts it too.
    below.origin.ry() += placement.band->gap;
    printCells(below, page);
    for (const Item& item : placement.band->items)
        printItem(item, below, page);
}

void BandPrinter::printCells(const Placement& placement, Page& page) const
{
    const Band& band = *placement.band;
    const std::vector<double> edges = rowEdges(band, placement.scope);
    QRectF frame;
    // Without a row just above, as at the top of a page, nothing counts as repeated and every cell
    // is shown.
    bool repeating = placement.followsRow;
    for (size_t row = 0; row < band.rows.size(); ++row) {
        for (const Cell& cell : band.rows[row].cells) {
            const QRectF box = QRectF(cell.left, edges[row], cell.width, edges[row + cell.down] - edges[row])
                                   .translated(placement.origin);
            // Inside lines go only on the top and left of a cell, and not where it touches the top
            // or left of the frame, so neighbours do not draw the same line twice. The frame grows
            // with each cell and is drawn last, around them all.
            if (row > 0)
                addRule(page, box.topLeft(), box.topRight(), band.borders.inside);
            if (!frame.isNull() && box.left() > frame.left() + hairLine)
                addRule(page, box.topLeft(), box.bottomLeft(), band.borders.inside);
            frame |= box;
            // Once a column has changed, those after it are shown too.
            if (cell.hideRepeats)
                repeating = repeating && repeats(cell, placement.scope);
            // After a row A, x, 1 the row A, y, 1 shows y and 1 but not A, if all three hide
            // repeats. A hidden cell keeps its lines.
            if (!(cell.hideRepeats && repeating))
                printContent(cell.content, box, placement, page);
        }
    }
    if (!frame.isNull())
        addFrame(page, frame, band.borders);
}

bool BandPrinter::repeats(const Cell& cell, const Scope& scope) const
{
    // Compares what would be printed, not the values behind it. It needs a row before this one, so
    // it is called only while the row is known to follow another.
    Scope before = scope;
    --before.row;
    return source_.print(cell.content.text, scope).text == source_.print(cell.content.text, before).text;
}

void BandPrinter::printItem(const Item& item, const Placement& placement, Page& page) const
{
    if (!source_.holds(item.content.when, placement.scope))
        return;
    const QRectF box(item.box.topLeft() + placement.origin,
                     QSizeF(item.box.width(), heightOf(item, placement.scope)));
    // A line runs from corner to corner of its box, so it can be slanted, and it has no content. A
    // box gets its frame and then its content like a text.
    if (item.shape == Item::Shape::Line)
        return addRule(page, box.topLeft(), box.bottomRight(), item.thickness, item.dashed);
    if (item.shape == Item::Shape::Box)
        addFrame(page, box, {item.thickness, item.thickness, item.thickness}, item.dashed);
    printContent(item.content, box, placement, page);
}

void BandPrinter::printContent(const Content& content, QRectF box, const Placement& placement,
                               Page& page) const
{
    const Scope& scope = placement.scope;
    // Comes before the filler check, so that rows that only fill up a page keep their shading.
    if (content.shade)
        page.shades.push_back(box);
    if (placement.filler || !source_.holds(content.when, scope))
        return;

    PlacedText text{.tabular = placement.band->tabular, .repeated = placement.repeated};
    if (!content.label.empty()) {
        // Copied while only the flags are set; the text's own box, size and value come later.
        PlacedText label = text;
        label.box = {box.topLeft(), QSizeF(box.width(), labelHeight(content))};
        label.text = printable(source_.print(content.label, scope).text);
        label.size = content.size * labelShare;
        // The picture and the text share what is left below the label.
        box.setTop(label.box.bottom());
        addText(page, std::move(label), VerticalAlign::Middle, Overflow::Elide);
    }
    if (!content.picture.empty())
        printPicture(content.picture, box, scope, page);

    Printed printed = source_.print(content.text, scope);
    text.box = box;
    text.text = printable(std::move(printed.text));
    text.size = content.size;
    text.bold = source_.holds(content.bold, scope);
    // An alignment from the design wins; otherwise numbers go right and the rest left. The value
    // is read here before it is moved away.
    text.align = content.align.value_or(printed.value.isNumber() ? Align::Right : Align::Left);
    text.value = std::move(printed.value);
    text.decimals = printed.decimals;
    // Figures are made smaller rather than cut off, because a number with digits missing reads as
    // another number.
    addText(page, std::move(text), content.verticalAlign,
            printed.holdsFigures ? Overflow::Shrink : Overflow::Elide);
}

// A picture that is not there leaves its place empty, as for an employee without a photograph, and so
// does one that cannot be read, or is no file at all.
void BandPrinter::printPicture(const Template& picture, const QRectF& box, const Scope& scope,
                               Page& page) const
{
    Printed printed = source_.print(picture, scope);
    QByteArray bytes;
    // A value of bytes is the picture itself. Any other is taken as a file name under the folder,
    // with backslashes turned into slashes.
    if (printed.value.isBytes())
        bytes = printed.value.bytes();
    else if (const QString path = QDir(folder_).filePath(printed.text.replace('\\', '/'));
             isRegularFile(path))
        try {
            bytes = readFile(path);
        } catch (const Failure&) {
        }
    if (!bytes.isEmpty())
        page.pictures.push_back({box.adjusted(endPadding, endPadding, -endPadding, -endPadding), bytes});
}

} // namespace semox::report
