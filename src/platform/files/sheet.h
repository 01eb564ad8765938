// Rows of typed and formatted cells in common columns: what a workbook or a Word file is written from.
#pragma once

#include "platform/values/value.h"

#include <QSizeF>
#include <vector>

namespace semox {

struct CellFormat {
    enum class Align { ByKind, Left, Centre, Right };
    enum class Line { None, Thin, Medium };
    struct Edges {
        Line top = Line::None;
        Line bottom = Line::None;
        Line left = Line::None;
        Line right = Line::None;

        bool operator==(const Edges&) const = default;
    };

    QString font = "新細明體";
    double size = 11; // points
    bool bold = false;
    bool italic = false;
    Align align = Align::ByKind;
    bool wraps = false;
    Edges edges;
    QString numberFormat; // in a spreadsheet's own notation: "#,##0.00", "yyyy/mm/dd"

    bool operator==(const CellFormat&) const = default;
};

struct SheetCell {
    int column = 0; // from 0
    Value value;    // a text stays a text, whatever it looks like
    CellFormat format;
    int span = 1;
};

struct SheetRow {
    std::vector<SheetCell> cells; // left to right, never overlapping; columns may be left out
    bool startsPage = false;
};

struct Sheet {
    // A spreadsheet counts widths in digits of its standard font.
    static constexpr double millimetresPerDigit = 1.85;

    QString name;
    std::vector<double> widths; // of the columns, in millimetres
    std::vector<SheetRow> rows;
    QSizeF paper{210, 297}; // millimetres; wider than high for landscape
    bool gridLines = true;

    // Too narrow to be seen. A spreadsheet would take such a width for none, and show the column.
    bool isHidden(size_t column) const { return column < widths.size() && widths[column] < 0.1; }
    bool isLandscape() const { return paper.width() > paper.height(); }
};

} // namespace semox
