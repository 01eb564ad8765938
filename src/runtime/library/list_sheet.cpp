/*
 * Turns the notations of a list program into the rows, widths and cell formats of one Sheet.
 * ColumnSpecification::parse takes a column's description apart, and formatOf later reads its font
 * text. Rows are appended as the calls come, so title, captions and data must be written in the
 * order in which they are to stand.
 */
#include "runtime/library/list_sheet.h"

#include "platform/files/workbook_writer.h"

namespace semox::library {
namespace {

using Line = CellFormat::Line;

const QStringList fontNames{"標楷體", "新細明體", "GRAMAN"};

// Gives 0 for a missing character, a non-digit or a number above the count of fontNames. The style
// digit is held to that same limit.
int fontCode(const QString& font, int position)
{
    const int code = font.mid(position, 1).toInt();
    return code <= fontNames.size() ? code : 0;
}

// A code that names no font or style stands for the first.
CellFormat formatOf(const QString& font)
{
    // "23,10" is the second font in italics at size 10: font digit, style digit, comma, size.
    CellFormat format{.font = fontNames[std::max(fontCode(font, 0), 1) - 1],
                      .bold = fontCode(font, 1) == 2,
                      .italic = fontCode(font, 1) == 3};
    if (const int size = font.mid(3, 2).trimmed().toInt(); size > 0)
        format.size = size;
    return format;
}

CellFormat::Edges edgesOf(int lineType, bool first, bool last)
{
    const auto thinIf = [](bool drawn) { return drawn ? Line::Thin : Line::None; };
    // For type 2 over three cells, top and bottom are drawn on each, left on the first and right
    // on the last. The type must not be negative; row() strips the sign.
    const bool ruled = lineType >= 2 && lineType <= 4;
    const bool sides = lineType == 1 || lineType == 3;
    return {.top = thinIf(ruled || lineType == 7),
            .bottom = thinIf(ruled || lineType == 8),
            .left = thinIf(sides || (lineType == 2 && first)),
            .right = thinIf(sides || (lineType == 2 && last))};
}

} // namespace

std::optional<ColumnSpecification> ColumnSpecification::parse(const QString& text)
{
    enum Part { Type, Decimals, Width, Font, Size, Spacing, Caption, Expression };
    constexpr double hiddenWidth = 0.01;
    constexpr double usualWidth = 8.38;
    const QStringList parts = text.split(',');
    // Eight parts are the least, the unread spacing included. More mean commas inside the
    // expression, which section() keeps whole: "round(price,2)".
    if (parts.size() <= Expression)
        return std::nullopt;
    const double width = parts[Width].toDouble();
    // The font digits are padded to two so that the size starts at index 3, where formatOf reads
    // it. Type X hides the column whatever its width; otherwise a width that is unreadable or not
    // above 0 becomes 8.38.
    return ColumnSpecification{
        .summed = parts[Type] == "S" || parts[Type] == "T",
        .decimals = parts[Decimals].toInt(),
        .width = parts[Type] == "X" ? hiddenWidth
                 : width > 0        ? width
                                    : usualWidth,
        .font = parts[Font].leftJustified(2) + ',' + parts[Size],
        .caption = parts[Caption],
        .expression = text.section(',', Expression).trimmed(),
    };
}

ListSheet::ListSheet(DateFormat dates) : sheet_{.gridLines = false}, dates_(dates) {}

void ListSheet::setWidths(const std::vector<ColumnSpecification>& columns)
{
    // Widths are appended, so a second call would describe further columns.
    for (const ColumnSpecification& column : columns)
        sheet_.widths.push_back(column.width * Sheet::millimetresPerDigit);
}

void ListSheet::centred(int column, const QString& text, int size, bool bold)
{
    const CellFormat format{
        .font = fontNames[0], .size = double(size), .bold = bold, .align = CellFormat::Align::Centre};
    sheet_.rows.push_back({{{std::max(column, 1) - 1, text, format}}});
}

void ListSheet::plain(const QString& text, int size, bool wraps)
{
    const CellFormat format{.font = fontNames[0], .size = double(size), .wraps = wraps, .numberFormat = "@"};
    sheet_.rows.push_back({{{0, text, format}}});
}

void ListSheet::captions(const std::vector<ColumnSpecification>& columns)
{
    auto& cells = sheet_.rows.emplace_back().cells;
    for (const ColumnSpecification& column : columns) {
        CellFormat format = formatOf(column.font);
        format.edges = {Line::Medium, Line::Medium, Line::Thin, Line::Thin};
        cells.push_back({static_cast<int>(cells.size()), column.caption, format});
    }
}

void ListSheet::row(const std::vector<ListCell>& cells, int columnCount, int lineType)
{
    // With -99 cells wrap but get neither edges nor the closing blank cell.
    constexpr int wrapsOnly = -99;
    auto& written = sheet_.rows.emplace_back().cells;
    for (const ListCell& cell : cells) {
        const int column = static_cast<int>(written.size());
        // A cell without a value is still written, which keeps its edges and the columns after it
        // in place.
        const Value value = cell.value.value_or(Value());
        // Both digits must be valid, or the cell keeps the default format; formatOf alone would
        // fall back to the first font.
        CellFormat format =
            fontCode(cell.font, 0) && fontCode(cell.font, 1) ? formatOf(cell.font) : CellFormat();
        format.wraps = lineType < 0 && cell.touched && !sheet_.isHidden(column);
        format.edges = edgesOf(std::abs(lineType), column == 0, column == columnCount - 1);
        if (value.isDate())
            format.numberFormat = dateFormatCode(dates_);
        written.push_back({column, value, format});
    }
    // Keeps the last column's text from running on.
    if (std::ssize(cells) == columnCount && lineType != 0 && lineType != wrapsOnly)
        written.push_back({columnCount, " "});
}

} // namespace semox::library
