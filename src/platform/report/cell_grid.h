// Pages as rows of typed cells in common columns, for workbooks, Word files and plain text.
#pragma once

#include "platform/report/pages.h"

namespace semox::report {

struct GridCell {
    int column = 0;
    int span = 1;
    QString text;     // as printed; may hold line breaks
    Value value;      // a number (rounded as printed), a date, or else the text
    int decimals = 0; // of a number
    Align align = Align::Left;
    double size = 10; // points
    bool bold = false;
    bool tabular = false; // part of a list or a ruled form, so it may be given borders
};

struct GridRow {
    std::vector<GridCell> cells; // left to right, never overlapping; columns may be left out
    bool startsPage = false;     // the first row of the second or a later page

    // A title or a remark rather than a row of a table.
    bool isParagraph() const { return cells.size() == 1 && !cells.front().tabular; }
};

struct CellGrid {
    std::vector<double> widths; // of the columns, in millimetres
    std::vector<GridRow> rows;
};

// Once suits a sheet: the list runs on without the headings and footings of each further page.
enum class Headings { Once, OnEveryPage };

CellGrid cellGrid(const Pages& pages, Headings headings);

} // namespace semox::report
