/*
 * Turns the freely placed texts of report pages into a grid of cells with columns and spans. Texts
 * at nearly the same height form a row, and the left and right edges of the texts give the
 * columns. The columns are common to all pages, so every row is gathered before the first cell is
 * placed.
 */
#include "platform/report/cell_grid.h"

#include <algorithm>
#include <set>

namespace semox::report {

namespace {

// Edges closer than this are one.
constexpr double tolerance = 1.5;

struct TextRow {
    std::vector<PlacedText> texts;
    bool startsPage = false;
};

void addRows(std::vector<TextRow>& rows, std::vector<PlacedText> texts, bool startsPage)
{
    std::ranges::stable_sort(texts, {}, [](const PlacedText& text) { return text.box.top(); });
    // The distance is measured from the first text of the row, not from the one before: tops of
    // 10, 11 and 12 give a row with 10 and 11, and a new one for 12.
    for (auto text = texts.begin(); text != texts.end();) {
        const double top = text->box.top();
        // Only the first row of a page gets the mark, as the exchange clears it.
        TextRow& row = rows.emplace_back(TextRow{.startsPage = std::exchange(startsPage, false)});
        for (; text != texts.end() && text->box.top() < top + tolerance; ++text) {
            text->lines = {};
            row.texts.push_back(std::move(*text));
        }
        // gridRow relies on this order from left to right.
        std::ranges::stable_sort(row.texts, {}, [](const PlacedText& each) { return each.box.left(); });
    }
}

// Tables decide the columns, so that a title or a signature splits none of a list's.
std::vector<double> columnEdgesOf(const std::vector<TextRow>& rows)
{
    std::set<double> ofTables;
    std::set<double> ofOthers;
    for (const TextRow& row : rows) {
        for (const PlacedText& text : row.texts)
            (text.tabular ? ofTables : ofOthers).insert({text.box.left(), text.box.right()});
    }
    std::vector<double> edges;
    // Compared with the last edge kept, so 10, 11 and 12 become 10 and 12.
    for (const double edge : ofTables.empty() ? ofOthers : ofTables) {
        if (edges.empty() || edge > edges.back() + tolerance)
            edges.push_back(edge);
    }
    // A single edge bounds no column, so a second one is made up.
    if (edges.size() == 1)
        edges.push_back(edges.front() + tolerance);
    return edges;
}

int nearest(const std::vector<double>& edges, double x)
{
    // Needs at least one edge, which holds as a row has at least one text. Of two equally near,
    // the left one wins.
    return int(std::ranges::min_element(edges, {}, [x](double edge) { return std::abs(edge - x); }) -
               edges.begin());
}

// A text whose column is taken moves right; one that finds no column joins the last cell.
GridRow gridRow(const TextRow& row, const std::vector<double>& edges)
{
    const int columns = int(edges.size()) - 1;
    GridRow result{.startsPage = row.startsPage};
    for (const PlacedText& text : row.texts) {
        GridCell* before = result.cells.empty() ? nullptr : &result.cells.back();
        const int column =
            std::max(std::min(nearest(edges, text.box.left()), columns - 1), before ? before->column + 1 : 0);
        // Only reached with a cell before it, since the first text is held to the last column. The
        // joined cell is no longer a number or a date but a text.
        if (column == columns) {
            before->text += "  " + text.text;
            before->value = before->text;
            continue;
        }
        // The cell before gives way: with a span of 3 from column 0 and the next text in column 2,
        // it keeps 2.
        if (before)
            before->span = std::min(before->span, column - before->column);
        result.cells.push_back({column, std::max(1, nearest(edges, text.box.right()) - column), text.text,
                                text.value.isText() ? Value(text.text) : text.value, text.decimals,
                                text.align, text.size, text.bold, text.tabular});
    }
    return result;
}

} // namespace

CellGrid cellGrid(const Pages& pages, Headings headings)
{
    std::vector<TextRow> rows;
    for (int index = 0; index < pages.count(); ++index) {
        std::vector<PlacedText> texts = pages.at(index).texts;
        // Later pages lose all their repeated texts. The first page keeps those that come before
        // its first other text, and loses the ones after it, such as those repeated at its end.
        if (headings == Headings::Once) {
            // The first page keeps its headings, even when it is a later page of the report.
            const auto from =
                index == 0 ? std::ranges::find(texts, false, &PlacedText::repeated) : texts.begin();
            texts.erase(std::remove_if(from, texts.end(), std::mem_fn(&PlacedText::repeated)), texts.end());
        }
        addRows(rows, std::move(texts), index > 0);
    }
    const std::vector<double> edges = columnEdgesOf(rows);
    CellGrid grid;
    for (size_t i = 1; i < edges.size(); ++i)
        grid.widths.push_back(edges[i] - edges[i - 1]);
    for (const TextRow& row : rows)
        grid.rows.push_back(gridRow(row, edges));
    return grid;
}

} // namespace semox::report
