/*
 * Reads the band entries of a layout into Bands, with the places and sizes of their cells and
 * items worked out. A plain text becomes a text band, an entry with "for" is read once for each
 * suffix, and any other is read once. One such entry can give several bands: its text, then its
 * rows and items, then its signatures. Style is handed down from the band to its cells and items,
 * which may change it. FormReader lays out the rows, either on common columns or each row by
 * itself.
 */
#include "platform/report/band_reader.h"

#include "platform/report/band_printer.h"
#include "platform/report/standard_bands.h"

#include <algorithm>

namespace semox::report {

namespace {

constexpr double formRowHeight = 8;
constexpr double labelledRowHeight = 11;

// Only the style is taken over from the base. Text, label, picture and condition are set from the
// entry itself, so a cell does not inherit those of its band.
Content readContent(Section& section, const Content& base)
{
    Content content = readStyle(section, base);
    content.text = section.text("text");
    content.label = section.text("label");
    content.picture = section.text("picture");
    content.when = section.condition("when", true);
    return content;
}

Item readItem(const Entry& entry, double bandWidth, const Content& base)
{
    Section section(entry);
    Item item{.content = readContent(section, base)};
    item.thickness = section.number("thickness", thinLine);
    item.dashed = section.flag("dashed");
    // A line has its four numbers as x and y of the start, then of the end, and the other measures
    // are not read. The box may have a negative width or height when the line runs left or up,
    // which keeps its direction.
    if (const auto line = section.find("line")) {
        const auto ends = line->numbers(4);
        item.shape = Item::Shape::Line;
        item.box = {QPointF(ends[0], ends[1]), QPointF(ends[2], ends[3])};
    } else {
        const double x = section.number("x", 0);
        item.shape = section.flag("box") ? Item::Shape::Box : Item::Shape::Text;
        // Without a width the item reaches to the right edge of the band: at x = 150 in a band of
        // 190 it is 40 wide. At x = 190 nothing would be left, which is the fault reported below.
        item.box = {
            x, section.number("y", 0), section.number("width", bandWidth - x, 1),
            section.number(
                "height", item.content.label.empty() ? cellHeight(item.content.size) : labelledRowHeight, 1)};
        if (item.box.width() <= 0)
            entry.fault("x 超出了版面");
    }
    section.finish();
    return item;
}

// Rows of cells: on the common columns of `widths`, or each row divided on its own.
class FormReader {
public:
    FormReader(Section& band, double width, const Content& base, bool ruled)
        : base_(base), ruled_(ruled), left_(band.number("x", 0)),
          width_(band.number("width", width - left_, 1)), rowHeight_(band.number("rowHeight", 0, 1))
    {
        std::vector<Width> widths;
        for (const Entry& entry : band.list("widths"))
            widths.push_back(entry.width());
        edges_ = columnEdges(widths, width_);
        // Stays empty when the band gives no widths. The other methods take that as the sign that
        // each row is divided on its own.
        takenUntil_.resize(widths.size());
    }

    std::vector<CellRow> read(const std::vector<Entry>& entries)
    {
        std::vector<CellRow> rows;
        for (const Entry& entry : entries) {
            std::vector<Written> cells;
            // The rows left include this one: in the second of three rows a cell may span 2 down.
            for (const Entry& cell : entry.list())
                cells.push_back(readCell(cell, int(entries.size() - rows.size())));
            if (takenUntil_.empty())
                divide(cells);
            else
                putOnColumns(cells, int(rows.size()), entry);
            rows.push_back(rowOf(cells));
        }
        return rows;
    }

private:
    struct Written {
        Cell cell;
        int span = 1;
        Width width;
        double height = 0;
    };

    Written readCell(const Entry& entry, int rowsLeft) const
    {
        Written written{{base_}};
        Content& content = written.cell.content;
        if (entry.isText()) {
            content.text = entry.asTemplate();
        } else {
            Section section(entry);
            content = readContent(section, base_);
            written.height = section.number("height", 0, 1);
            // Spans make sense only on common columns, and a width of its own only without them,
            // so just the keys that fit are read.
            if (!takenUntil_.empty()) {
                written.span = section.count("span", 1);
                written.cell.down = section.count("down", 1);
            } else if (const auto width = section.find("width")) {
                written.width = width->width();
            }
            section.finish();
        }
        // BandPrinter::rowEdges uses the row plus this span as an index, so a cell must not reach
        // beyond the last row.
        if (written.cell.down > rowsLeft)
            entry.fault("down 超出了最後一列");
        // In a ruled form, fixed words such as headings are centred. A text with terms keeps its
        // alignment open, and the printer then decides by the value.
        if (ruled_ && !content.align && content.label.empty() && termsOf(content.text).empty())
            content.align = Align::Centre;
        return written;
    }

    void divide(std::vector<Written>& cells) const
    {
        std::vector<Width> widths;
        for (const Written& each : cells)
            widths.push_back(each.width);
        // The last cell runs to the full width, whatever its own width says, so the right side of
        // the form stays straight. In a form 100 wide with edges at 0 and 30, two cells get 30 and
        // 70.
        const std::vector<double> edges = columnEdges(widths, width_);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i].cell.left = left_ + edges[i];
            cells[i].cell.width = (i + 1 == cells.size() ? width_ : edges[i + 1]) - edges[i];
        }
    }

    // The last cell of a row takes the free columns that follow it.
    void putOnColumns(std::vector<Written>& cells, int row, const Entry& entry)
    {
        const auto isFree = [&](size_t column) {
            return column < takenUntil_.size() && takenUntil_[column] <= row;
        };
        size_t column = 0;
        for (Written& each : cells) {
            // Passes over columns still held by a cell from a row above. With four columns and a
            // first cell that spans two rows, the next row starts at column 1, and a single cell
            // there takes columns 1 to 3.
            while (column < takenUntil_.size() && !isFree(column))
                ++column;
            const size_t first = column;
            while (column < first + each.span || (&each == &cells.back() && isFree(column))) {
                // Checked before the column is marked, since it may lie past the end or under a
                // cell from above.
                if (!isFree(column))
                    entry.fault("這一列的格數超過了 widths 的欄數");
                takenUntil_[column++] = row + each.cell.down;
            }
            each.cell.left = left_ + edges_[first];
            each.cell.width = edges_[column] - edges_[first];
        }
    }

    CellRow rowOf(const std::vector<Written>& cells) const
    {
        CellRow row;
        // A height given by a cell counts first, the largest in the row winning; then the band's
        // rowHeight; and only then what the type sizes and labels need. A ruled row with a label
        // thus gets at least 11, one without at least 8. Wrapped text may still make it taller
        // when printed.
        double needed = ruled_ ? formRowHeight : 0;
        for (const Written& each : cells) {
            const Content& content = each.cell.content;
            row.cells.push_back(each.cell);
            row.height = std::max(row.height, each.height);
            needed =
                std::max({needed, cellHeight(content.size), content.label.empty() ? 0 : labelledRowHeight});
        }
        if (row.height == 0)
            row.height = rowHeight_ > 0 ? rowHeight_ : needed;
        return row;
    }

    Content base_;
    bool ruled_;
    // Must stay declared before width_, whose default is worked out from it.
    double left_;
    double width_;
    double rowHeight_;
    std::vector<double> edges_;
    std::vector<int> takenUntil_; // for each column, the first row in which it is free
};

// A band's own text comes first and its signatures last, each as a band of its own.
Bands readBand(const Entry& entry, double width, double size)
{
    Section section(entry);
    // readBands has already acted on this key, so the answer is not used here.
    section.find("for");
    const Content base = readStyle(section, {.size = size});
    Bands bands;
    if (const auto text = section.find("text")) {
        Content content = base;
        if (text->isText()) {
            content.text = text->asTemplate();
        } else {
            Section styled(*text);
            content = readContent(styled, base);
            styled.finish();
        }
        // Set after the style is read, so a band's own text wraps whatever its keys say.
        content.wrap = true;
        bands.push_back(textBand(content, width));
    }

    Band band{.height = section.number("height", 0)};
    if (const auto rows = section.find("rows")) {
        // Also marks the band's texts as part of a table, and cellGrid takes its columns from such
        // texts when there are some.
        band.tabular = section.flag("ruled", true);
        if (band.tabular)
            band.borders = {thickLine, thickLine, thickLine, thinLine};
        band.rows = FormReader(section, width, base, band.tabular).read(rows->list());
    }
    for (const Entry& item : section.list("items"))
        band.items.push_back(readItem(item, width, base));
    // Added even without rows or items, so the given height still counts and there is always a
    // first band for the gap below.
    bands.push_back(band);

    if (const auto signers = readTemplates(section.list("signatures")); !signers.empty())
        bands.push_back(signatureBand(signers, width, base.size));

    // The condition holds for all the bands of the entry, so they appear or vanish together. The
    // gap and the new page go to the first alone, or the text would be torn from its form.
    const Condition when = section.condition("when", true);
    for (Band& each : bands)
        each.when = when;
    bands.front().gap = section.number("gap", 0);
    bands.front().newPage = section.flag("newPage");
    section.finish();
    return bands;
}

} // namespace

Content readStyle(Section& section, Content content)
{
    content.size = section.number("size", content.size, 3);
    content.wrap = section.flag("wrap", content.wrap);
    content.shade = section.flag("shade", content.shade);
    if (const auto bold = section.find("bold"))
        content.bold = bold->condition();
    // The position in the list is cast to the enumerator, so the words must stand in the order of
    // Align, and those below in the order of VerticalAlign. A missing key leaves what was handed
    // down.
    if (const auto align = section.find("align"))
        content.align = Align(align->choice({"left", "center", "right"}));
    if (const auto align = section.find("valign"))
        content.verticalAlign = VerticalAlign(align->choice({"top", "middle", "bottom"}));
    return content;
}

std::vector<Template> readTemplates(const std::vector<Entry>& entries)
{
    std::vector<Template> templates;
    for (const Entry& entry : entries)
        templates.push_back(entry.asTemplate());
    return templates;
}

Bands readBands(const std::vector<Entry>& entries, double width, double size)
{
    Bands bands;
    const auto add = [&](const Entry& entry) {
        std::ranges::move(readBand(entry, width, size), std::back_inserter(bands));
    };
    for (const Entry& entry : entries) {
        if (entry.isText()) {
            // The alignment is set outright, because the printer would put a text that yields a
            // number on the right.
            bands.push_back(textBand(
                {.text = entry.asTemplate(), .size = size, .align = Align::Left, .wrap = true}, width));
        } else if (const auto suffixes = Section(entry).find("for")) {
            // The whole entry is read afresh for each suffix, in the order of the list, so all
            // bands for one suffix come before those for the next.
            for (const Entry& suffix : suffixes->list())
                add(entry.withSuffix(suffix.text()));
        } else {
            add(entry);
        }
    }
    return bands;
}

} // namespace semox::report
