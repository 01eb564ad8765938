// The sheet that the list engine fills row by row, and the notations in which a program describes it.
#pragma once

#include "platform/files/sheet.h"

namespace semox::library {

// "S,2,12.5,11,10,00,金額,saleprice": type, decimals, width, font and style, size, spacing, caption, value.
struct ColumnSpecification {
    // Nothing for a text without its seven commas.
    static std::optional<ColumnSpecification> parse(const QString& text);

    bool summed = false;
    int decimals = 0;
    double width = 0; // in the spreadsheet's units
    QString font;     // "11,10": the start of a data string's segment
    QString caption;
    QString expression;
};

// One cell of a row: its font as "11,10", and no value where nothing is to be written.
struct ListCell {
    QString font;
    std::optional<Value> value;
    bool touched = true;
};

class ListSheet {
public:
    explicit ListSheet(DateFormat dates);

    const Sheet& sheet() const { return sheet_; }
    void setWidths(const std::vector<ColumnSpecification>& columns);

    // Each of these writes one row. Columns count from 1.
    void centred(int column, const QString& text, int size, bool bold);
    void plain(const QString& text, int size, bool wraps = false);
    void captions(const std::vector<ColumnSpecification>& columns);
    // A row that ends before the last column has no right edge. Line types: 1 sides, 2 a box round the row,
    // 3 a box round each cell, 4 top and bottom, 7 top, 8 bottom; a negative one also wraps.
    void row(const std::vector<ListCell>& cells, int columnCount, int lineType);

private:
    Sheet sheet_;
    DateFormat dates_;
};

} // namespace semox::library
