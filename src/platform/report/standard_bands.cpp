/*
 * Builds the bands that a layout gets without spelling them out. List settles once which columns
 * show and where their edges lie, and its methods then make headings, rows, the note for empty
 * data and totals from those same edges, so that they line up. listBands gathers the results for
 * one run. textBand, headingBand and signatureBand stand apart from the list and divide up the
 * body's width or the width they are given.
 */
#include "platform/report/standard_bands.h"

#include "platform/report/band_printer.h"
#include "platform/report/typesetting.h"

#include <algorithm>

namespace semox::report {

namespace {

class List {
public:
    List(const Design& design, const Source& source, const Scope& start) : design_(design)
    {
        std::vector<Width> widths;
        for (ListColumn column : design.columns) {
            // Tested once against the opening scope, so a column shows or is missing for the whole
            // run, not row by row.
            if (!source.holds(column.when, start))
                continue;
            // Without an alignment of its own, a column goes to the right if its total has a sum
            // or its content is a number in the opening scope. The column is a copy, so the design
            // stays as written.
            if (!column.content.align &&
                (isSummed(column) || source.print(column.content.text, start).value.isNumber()))
                column.content.align = Align::Right;
            widths.push_back(column.width);
            columns_.push_back(std::move(column));
        }
        // A list always reaches both margins, as its heading does.
        edges_ = columnEdges(widths, design.body().width());
        // Fixed widths of 30 and 50 in a body of 160 give the edges 0, 30 and 80, which are
        // stretched by 2 to 0, 60 and 160. Without columns the one edge is 0 and must not be
        // divided by.
        const double stretch = empty() ? 1 : design.body().width() / edges_.back();
        for (double& edge : edges_)
            edge *= stretch;
    }

    bool empty() const { return columns_.empty(); }

    Band headings() const
    {
        const bool twoRows =
            std::ranges::any_of(columns_, [](const ListColumn& each) { return !each.over.empty(); });
        Band result = band(thickLine, thinLine);
        result.rows.resize(twoRows ? 2 : 1, {.height = cellHeight(design_.size) + 1});
        if (twoRows)
            result.borders.inside = std::max(result.borders.inside, hairLine);
        // Refers into rows, so no row may be added from here on.
        auto& upper = result.rows.front().cells;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const ListColumn& column = columns_[i];
            const Align align =
                design_.ruled || twoRows ? Align::Centre : column.content.align.value_or(Align::Left);
            Cell own = cell(heading(column.heading, align), i, i + 1);
            if (column.over.empty()) {
                // A column with nothing above its heading fills the full height with one cell,
                // also when there are two rows.
                own.down = int(result.rows.size());
                upper.push_back(own);
                continue;
            }
            result.rows.back().cells.push_back(own);
            // Neighbours with the same overName share one upper cell that grows with them: columns
            // of 20 and 30 get one of 50. Columns that do not show are gone by now, so they cannot
            // split it.
            if (i > 0 && columns_[i - 1].overName == column.overName)
                upper.back().width += own.width;
            else
                upper.push_back(cell(heading(column.over, Align::Centre), i, i + 1));
        }
        return result;
    }

    Band row() const
    {
        Band result = band(0, design_.ruled ? thinLine : hairLine);
        for (size_t i = 0; i < columns_.size(); ++i) {
            Cell& added = result.rows.front().cells.emplace_back(cell(columns_[i].content, i, i + 1));
            added.hideRepeats = columns_[i].hideRepeats;
        }
        return result;
    }

    Band noRows() const
    {
        Band result = band(0, thinLine);
        const Content note{.text = parseTemplate("（無資料）"), .size = design_.size, .align = Align::Centre};
        result.rows.front() = {{cell(note, 0, columns_.size())}, 2 * cellHeight(design_.size)};
        return result;
    }

    // The label takes the columns before the first total.
    Bands totals(const std::optional<Template>& label, double closingLine) const
    {
        if (!label)
            return {};
        // With totals in the third and fifth of five columns, the label spans the first two and
        // the fourth gets an empty cell. Without any totals the label spans the whole list, and
        // with a total in the first column it is left out.
        const size_t first =
            std::ranges::find_if(columns_, [](const ListColumn& each) { return !each.total.empty(); }) -
            columns_.begin();
        Band result = band(thinLine, closingLine);
        auto& cells = result.rows.front().cells;
        Content content{
            .text = *label, .bold = Condition::constant(true), .size = design_.size, .align = Align::Left};
        if (first > 0)
            cells.push_back(cell(content, 0, first));
        for (size_t i = first; i < columns_.size(); ++i) {
            // Bold stays on from the label, while text, alignment and size follow the column.
            content.text = columns_[i].total;
            content.align = columns_[i].content.align;
            content.size = columns_[i].content.size;
            cells.push_back(cell(content, i, i + 1));
        }
        return {result};
    }

private:
    static bool isSummed(const ListColumn& column)
    {
        return std::ranges::count(termsOf(column.total), Term::Kind::Sum, &Term::kind) > 0;
    }

    Band band(double top, double bottom) const
    {
        const double upright = design_.ruled ? thinLine : 0;
        return {.rows = {{.height = design_.rowHeight > 0 ? design_.rowHeight : cellHeight(design_.size)}},
                .borders = {top, bottom, upright, upright},
                .tabular = true};
    }

    Cell cell(const Content& content, size_t begin, size_t end) const
    {
        // Covers the columns from begin up to but not including end. edges_ is one longer than
        // columns_, so end may be columns_.size().
        return {content, edges_[begin], edges_[end] - edges_[begin]};
    }

    Content heading(const Template& text, Align align) const
    {
        return {.text = text, .size = design_.size, .align = align, .wrap = true, .shade = true};
    }

    const Design& design_;
    std::vector<ListColumn> columns_;
    std::vector<double> edges_;
};

} // namespace

std::vector<double> columnEdges(const std::vector<Width>& widths, double room)
{
    constexpr double narrowestShare = 8;
    double fixed = 0;
    double shares = 0;
    for (const Width& width : widths) {
        fixed += width.fixed;
        shares += width.share;
    }
    // A room of 190 with the widths 40, * and 2* leaves 150 for three shares: edges 0, 40, 90 and
    // 190. A share counts for at least 8 before scaling, so 152 fixed and one * in a room of 120
    // make 160, scaled by 0.75 to the edges 0, 114 and 120.
    const double shared = shares > 0 ? std::max(room - fixed, narrowestShare * shares) : 0;
    const double scale = fixed + shared > room ? room / (fixed + shared) : 1;
    std::vector<double> edges{0};
    for (const Width& width : widths)
        edges.push_back(edges.back() +
                        scale * (width.share > 0 ? shared * width.share / shares : width.fixed));
    return edges;
}

Band textBand(const Content& content, double width)
{
    return {.rows = {{{{content, 0, width}}, cellHeight(content.size)}}};
}

Band headingBand(const Design& design, const std::vector<Template>& subtitles)
{
    const double width = design.body().width();
    const auto title = [&](const Template& text, double size) {
        const Content content{
            .text = text, .bold = Condition::constant(true), .size = size, .align = Align::Centre};
        return CellRow{{{content, 0, width}}, cellHeight(size)};
    };
    Band band{.rows = {title(parseTemplate("{value(company)}"), 13), title(design.title, 16)}};

    // The subtitles on the left and the notes on the right end in the same line.
    constexpr double size = 9.5;
    const double notesWidth = textWidth(u"列印日期：0000.00.00", size) + 3;
    const std::vector<Template> notes{parseTemplate("列印日期：{value(printDate)}"),
                                      parseTemplate("頁次：{value(page)} / {value(nTotpage)}")};
    // left counts rows from the last one. With one subtitle and two notes, the print date stands
    // alone and the subtitle shares the row of the page number. The casts to int below are needed
    // because negating a size_t gives a huge positive offset.
    for (size_t left = std::max(subtitles.size(), notes.size()); left > 0; --left) {
        CellRow& row = band.rows.emplace_back(CellRow{.height = lineHeight(size) + 0.4});
        if (left <= subtitles.size())
            row.cells.push_back({{.text = subtitles.end()[-int(left)], .size = size, .align = Align::Left},
                                 0,
                                 width - notesWidth});
        if (left <= notes.size())
            row.cells.push_back({{.text = notes.end()[-int(left)], .size = size, .align = Align::Right},
                                 width - notesWidth,
                                 notesWidth});
    }
    band.rows.push_back({.height = 1});
    return band;
}

Band signatureBand(const std::vector<Template>& signers, double width, double size)
{
    Band band{.gap = 10, .rows = {{.height = cellHeight(size)}}};
    band.height = cellHeight(size) + 6; // a seal reaches below the line of its title
    const double each = width / double(signers.size());
    auto& cells = band.rows.front().cells;
    for (Template signer : signers) {
        signer.push_back({.text = "："});
        // cells.size() is read before the new cell goes in, so three signers in a width of 180
        // start at 0, 60 and 120.
        cells.push_back({{.text = signer, .size = size}, each * double(cells.size()), each});
    }
    return band;
}

ListBands listBands(const Design& design, const Source& source, const Scope& start)
{
    const List list(design, source, start);
    // One empty entry for each group, so that subtotals can still be indexed by group.
    if (list.empty())
        return {.subtotals = std::vector<Bands>(design.groups.size())};
    ListBands bands{
        {list.headings()}, {list.row()}, {list.noRows()}, {}, list.totals(design.total, thickLine)};
    for (const Group& group : design.groups)
        bands.subtotals.push_back(list.totals(group.total, thinLine));
    return bands;
}

} // namespace semox::report
