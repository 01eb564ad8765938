/*
 * Turns a Sheet into an .xlsx file with libxlsxwriter, and builds such a Sheet from the records of
 * a table. The workbook goes to the temporary path that replaceFile hands out, through a Writer
 * that lives for that one write. Page settings, column widths and page breaks are set first, then
 * the cells row by row, and closing the workbook puts the file on disk. Equal cell formats share
 * one library format. A library error that passes through check becomes a Failure that names the
 * final path, not the temporary one.
 */
#include "platform/files/workbook_writer.h"

#include "platform/files/atomic_file.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <numeric>
#include <xlsxwriter.h>

namespace semox {
namespace {

using Line = CellFormat::Line;

uint8_t borderOf(Line line)
{
    return line == Line::Medium ? LXW_BORDER_MEDIUM : line == Line::Thin ? LXW_BORDER_THIN : LXW_BORDER_NONE;
}

uint8_t alignmentOf(CellFormat::Align align)
{
    // Indexed by the enumerator's value, so the order must match CellFormat::Align, and a new
    // alignment there needs an entry here.
    constexpr uint8_t codes[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    return codes[static_cast<int>(align)];
}

QByteArray allowedSheetName(QString name)
{
    // Excel rejects most of these characters in a sheet name, and an apostrophe at either end. The
    // blanks are simplified after the removal, so that "A / B" becomes "A B" and not "A  B". A
    // name of which nothing is left gets the default one.
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'])");
    name = name.remove(forbidden).simplified().left(LXW_SHEETNAME_MAX);
    return (name.isEmpty() ? "工作表1" : name).toUtf8();
}

class Writer {
public:
    // The shown path is only for messages. It is declared before the book and so is already set
    // when check is called here.
    Writer(const QString& temporaryPath, const QString& shownPath)
        : path_(shownPath), book_(workbook_new(QFile::encodeName(temporaryPath).constData()))
    {
        if (!book_)
            check(LXW_ERROR_CREATING_XLSX_FILE);
    }

    // Can run only once for a Writer, because closing the workbook gives the book away.
    void write(const Sheet& sheet)
    {
        page_ = workbook_add_worksheet(book_.get(), allowedSheetName(sheet.name).constData());
        if (!page_)
            check(LXW_ERROR_PARAMETER_VALIDATION);
        setUpPage(sheet);
        lxw_row_t row = 0;
        for (const SheetRow& cells : sheet.rows) {
            for (const SheetCell& cell : cells.cells)
                writeCell(row, cell);
            fitHeight(row++, cells, sheet.widths);
        }
        // workbook_close frees the workbook even when it reports an error, so ownership is
        // released first; otherwise it would be freed twice. When an earlier step throws, Discard
        // frees the book without writing it.
        check(workbook_close(book_.release()));
    }

private:
    void check(lxw_error error) const
    {
        if (error == LXW_NO_ERROR)
            return;
        const QString cause = error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE ? "資料超過工作表的容量"
                              : error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED
                                  ? "文字超過儲存格的容量"
                                  : "請檢查資料夾、權限及磁碟空間";
        throw Failure(QString("無法寫入檔案 %1：%2").arg(QDir::toNativeSeparators(path_), cause));
    }

    void setUpPage(const Sheet& sheet)
    {
        constexpr uint8_t a4 = 9;
        worksheet_set_paper(page_, a4);
        // One page wide, with 0 leaving the number of pages downwards open.
        worksheet_fit_to_pages(page_, 1, 0);
        // In inches: left, right, top, bottom.
        worksheet_set_margins(page_, 0.4, 0.4, 0.6, 0.6);
        if (sheet.isLandscape())
            worksheet_set_landscape(page_);
        worksheet_gridlines(page_, sheet.gridLines ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);
        for (lxw_col_t column = 0; column < sheet.widths.size(); ++column) {
            // A hidden column still gets its width, and writeCell still fills its cells, so
            // unhiding it in the spreadsheet shows everything.
            lxw_row_col_options options{.hidden = sheet.isHidden(column)};
            // The library counts column widths in digits of the default font, the sheet in
            // millimetres.
            check(worksheet_set_column_opt(
                page_, column, column, sheet.widths[column] / Sheet::millimetresPerDigit, nullptr, &options));
        }

        // A break at row n falls above the row with index n, so the first row can have none. The
        // library reads the list up to a 0, which is why one is appended after the loop. Breaks
        // beyond LXW_BREAKS_MAX are dropped.
        std::vector<lxw_row_t> breaks;
        for (lxw_row_t row = 1; row < sheet.rows.size() && breaks.size() < LXW_BREAKS_MAX; ++row)
            if (sheet.rows[row].startsPage)
                breaks.push_back(row);
        breaks.push_back(0);
        check(worksheet_set_h_pagebreaks(page_, breaks.data()));
    }

    void writeCell(lxw_row_t row, const SheetCell& cell)
    {
        lxw_format* format = formatFor(cell.format);
        const auto column = static_cast<lxw_col_t>(cell.column);
        // Merging writes blank cells over the whole range, so it must come before the value, which
        // then replaces the first of them. The library refuses to merge a single cell.
        if (cell.span > 1)
            check(worksheet_merge_range(page_, row, column, row, column + cell.span - 1, "", format));

        const Value& value = cell.value;
        // An empty date falls through to the text branch, where an empty text with a format leaves
        // a blank cell that keeps its borders.
        if (value.isNumber()) {
            check(worksheet_write_number(page_, row, column, value.number().toString().toDouble(), format));
        } else if (value.isDate() && !value.isEmpty()) {
            lxw_datetime day{value.date().year(), value.date().month(), value.date().day()};
            check(worksheet_write_datetime(page_, row, column, &day, format));
        } else {
            check(worksheet_write_string(page_, row, column, value.text().toUtf8().constData(), format));
        }
    }

    // Spreadsheet programs do not reliably fit a row to its merged or wrapped cells.
    void fitHeight(lxw_row_t row, const SheetRow& cells, const std::vector<double>& widths)
    {
        // At size 12 a unit of big5::width takes 12 / 2 × 0.353 = 2.1 mm. A wrapped line of width
        // 40 then needs 84.7 mm, which in a room of 50 mm makes 2 lines, and a height of 2 × 12 ×
        // 1.4 = 33.6 points.
        constexpr double millimetresPerPoint = 25.4 / 72;
        constexpr double leading = 1.4;
        double height = 0;
        for (const SheetCell& cell : cells.cells) {
            // Without a width for each of its columns, the room of a cell is unknown, so it has no
            // say in the height.
            if (cell.column + cell.span > std::ssize(widths))
                continue;
            const auto first = widths.begin() + cell.column;
            const double room = std::accumulate(first, first + cell.span, 0.0);
            const double byteWidth = cell.format.size / 2 * millimetresPerPoint;
            double lines = 0;
            // An empty line still counts as one, and so does a line in a cell that does not wrap,
            // however long it is.
            for (const QString& line : cell.value.text().split('\n'))
                lines +=
                    cell.format.wraps ? std::max(1.0, std::ceil(big5::width(line) * byteWidth / room)) : 1;
            // A cell with one line in one column is left to the spreadsheet program, which fits
            // the row to it by itself.
            if (lines > 1 || cell.span > 1)
                height = std::max(height, lines * cell.format.size * leading);
        }
        if (height > LXW_DEF_ROW_HEIGHT)
            check(worksheet_set_row(page_, row, height, nullptr));
    }

    // Gives the same library format for equal wishes, so a column of a thousand cells adds one
    // format to the workbook and not a thousand.
    lxw_format* formatFor(const CellFormat& wanted)
    {
        for (const auto& [known, made] : formats_)
            if (known == wanted)
                return made;
        lxw_format* format = workbook_add_format(book_.get());
        format_set_font_name(format, wanted.font.toUtf8().constData());
        format_set_font_size(format, wanted.size);
        if (wanted.bold)
            format_set_bold(format);
        if (wanted.italic)
            format_set_italic(format);
        if (wanted.wraps)
            format_set_text_wrap(format);
        // The library keeps the horizontal and the vertical alignment apart, so the second call
        // does not undo the first.
        format_set_align(format, alignmentOf(wanted.align));
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        format_set_top(format, borderOf(wanted.edges.top));
        format_set_bottom(format, borderOf(wanted.edges.bottom));
        format_set_left(format, borderOf(wanted.edges.left));
        format_set_right(format, borderOf(wanted.edges.right));
        if (!wanted.numberFormat.isEmpty())
            format_set_num_format(format, wanted.numberFormat.toUtf8().constData());
        formats_.emplace_back(wanted, format);
        return format;
    }

    struct Discard {
        void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
    };

    QString path_;
    std::unique_ptr<lxw_workbook, Discard> book_;
    // The page and the formats belong to the book and are freed with it; these are plain pointers
    // that must not be used after it is closed.
    lxw_worksheet* page_ = nullptr;
    std::vector<std::pair<CellFormat, lxw_format*>> formats_;
};

// Sums are held with more decimals than anybody wants to see.
int decimalsInUse(const Table& rows, const Field& field)
{
    // The count carries over from row to row and never falls: 1.5, 2.25 and 3 give 1, then 2, then
    // still 2. A table without rows gives 0.
    int decimals = 0;
    for (const Record& row : rows)
        while (row.number(field.name).rounded(decimals) != row.number(field.name))
            ++decimals;
    return decimals;
}

} // namespace

void writeWorkbook(const QString& path, const Sheet& sheet)
{
    replaceFile(path, [&](const QString& temporaryPath) { Writer(temporaryPath, path).write(sheet); });
}

QString numberFormat(int decimals, bool grouped)
{
    // Three decimals without grouping give "0.000"; with no decimals the point is left out too.
    return (grouped ? "#,##0" : "0") + (decimals > 0 ? '.' + QString(decimals, '0') : QString());
}

QString dateFormatCode(DateFormat format)
{
    // With the Taiwan locale 404, e stands for the year of the Republic, so 2024 shows as 113. The
    // slashes are escaped because Excel would otherwise replace them with the date separator of
    // the user's region.
    switch (format) {
    case DateFormat::Roc:
        return R"([$-404]e\.mm\.dd)";
    case DateFormat::MonthFirst:
        return R"(mm\/dd\/yyyy)";
    case DateFormat::YearFirst:
        return R"(yyyy\/mm\/dd)";
    case DateFormat::DayFirst:
        return R"(dd\/mm\/yyyy)";
    }
    return {};
}

// Works column by column, so all rows are made beforehand: the captions in row 0, record n in row
// n + 1. The number of widths so far is the index of the current column, which holds because each
// round adds its width last.
Sheet listSheet(const Table& rows, const std::vector<ListColumn>& columns, DateFormat dates)
{
    constexpr int widestColumn = 60;
    constexpr int spare = 4; // for separators and a sign
    Sheet sheet;
    sheet.rows.resize(rows.size() + 1);
    for (const ListColumn& column : columns) {
        const int at = static_cast<int>(sheet.widths.size());
        const Field& field = rows.schema()[column.field];
        CellFormat format;
        // Only the Number type is grouped in thousands; other numeric fields show plain digits.
        // The decimals are settled for the column as a whole, so that its points line up.
        if (field.isNumeric())
            format.numberFormat = numberFormat(decimalsInUse(rows, field), field.type == Field::Type::Number);
        else if (field.type == Field::Type::Date)
            format.numberFormat = dateFormatCode(dates);

        const auto align = field.isNumeric() ? CellFormat::Align::Right : CellFormat::Align::Left;
        format.align = align;
        sheet.rows[0].cells.push_back(
            {at, column.caption, {.bold = true, .align = align, .edges = {.bottom = Line::Thin}}});
        int width = big5::width(column.caption);
        for (int row = 0; row < rows.size(); ++row) {
            const Value value = field.type == Field::Type::Picture ? Value() : rows[row][field.name];
            sheet.rows[row + 1].cells.push_back({at, value, format});
            width = std::max(width, big5::width(value.text()));
        }
        // A longest text of 12 gives 16 digits, one of 70 stops at 60.
        sheet.widths.push_back(std::min(width + spare, widestColumn) * Sheet::millimetresPerDigit);
    }
    return sheet;
}

} // namespace semox
