// What a layout file says, with its shorthands resolved as far as they can be without data. Lengths are
// millimetres, type sizes points.
#pragma once

#include "platform/report/expression.h"
#include "platform/report/pages.h"

#include <QMarginsF>
#include <optional>

namespace semox::report {

constexpr double hairLine = 0.05;
constexpr double thinLine = 0.15;
constexpr double thickLine = 0.35;

enum class VerticalAlign { Top, Middle, Bottom };

// What fills a cell or a freely placed box.
struct Content {
    Template text;
    Template label;   // in small type above the text
    Template picture; // a path, or the name of some bytes
    Condition when = Condition::constant(true);
    Condition bold;
    double size = 10;
    std::optional<Align> align; // numbers right and the rest left, unless given
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false; // its band grows to hold it
    bool shade = false;
};

struct Cell {
    Content content;
    double left = 0;
    double width = 0;
    int down = 1; // the rows it spans
    bool hideRepeats = false;
};

struct CellRow {
    std::vector<Cell> cells;
    double height = 0; // at least
};

struct Item {
    enum class Shape { Text, Line, Box };

    Shape shape = Shape::Text;
    QRectF box; // a line runs from its top left to its bottom right
    Content content;
    double thickness = thinLine;
    bool dashed = false;
};

// Thicknesses of the lines around and between a band's cells.
struct Borders {
    double top = 0;
    double bottom = 0;
    double sides = 0;
    double inside = 0;
};

struct Band {
    Condition when = Condition::constant(true);
    double gap = 0;    // above it
    double height = 0; // at least, without the gap
    bool newPage = false;
    std::vector<CellRow> rows;
    Borders borders;
    bool tabular = false;
    std::vector<Item> items;
};

using Bands = std::vector<Band>;

// Fixed, or a share of what the fixed ones leave.
struct Width {
    double fixed = 0;
    double share = 1;
};

struct ListColumn {
    Template heading;
    Template over;    // a heading above its own, shared with neighbours that name the same
    QString overName; // that heading as written
    Content content;
    Template total;
    Condition when = Condition::constant(true);
    Width width;
    bool hideRepeats = false;
};

struct Group {
    std::vector<Expression> keys;
    Bands header;
    std::optional<Template> total; // the label of its row of totals
    Bands footer;
    bool newPage = false;
    bool resetPages = false;
};

struct LabelGrid {
    int across = 1;
    QSizeF size;
    QSizeF gap;
};

// A name that the layout uses, and where.
struct Mention {
    Term term;
    int line = 0;
};

struct Design {
    QString name;
    QString folder;
    Template title;
    Paper paper;
    QMarginsF margins;
    double size = 10;

    std::vector<ListColumn> columns;
    bool ruled = false;
    double rowHeight = 0;
    int fill = 0;
    int rowsPerPage = 0;
    std::optional<Template> total;

    Bands pageHeader;
    Bands intro;
    std::vector<Group> groups;
    Bands detail;
    Bands summary;
    Bands pageFooter;
    std::optional<LabelGrid> labels;

    std::vector<Mention> mentions;

    QRectF body() const { return QRectF(QPointF(), paper.size).marginsRemoved(margins); }
};

} // namespace semox::report
