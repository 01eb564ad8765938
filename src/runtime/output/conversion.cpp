/*
 * Turns the laid-out pages of a report into files of other kinds. The list at the end pairs each
 * kind and its texts with a function that takes the pages and a path. Workbooks and Word files go
 * by way of a sheet: the pages become a grid, gaps in its rows are filled, and each cell is
 * converted either as printed or with its value. The other kinds are made from the pages directly,
 * either as one file or as a picture for each page.
 */
#include "runtime/output/conversion.h"

#include "platform/files/atomic_file.h"
#include "platform/files/word_writer.h"
#include "platform/files/workbook_writer.h"
#include "platform/report/cell_grid.h"
#include "platform/report/conversions.h"
#include "runtime/session.h"

namespace semox {
namespace {

SheetCell printedCell(const report::GridCell& cell)
{
    using enum CellFormat::Align;
    const auto line = cell.tabular ? CellFormat::Line::Thin : CellFormat::Line::None;
    const CellFormat format{
        .size = cell.size,
        .bold = cell.bold,
        .align = cell.align == report::Align::Right    ? Right
                 : cell.align == report::Align::Centre ? Centre
                                                       : Left,
        .edges = {line, line, line, line},
    };
    return {cell.column, cell.text, format, cell.span};
}

SheetCell typedCell(const report::GridCell& cell)
{
    // The printed text and look stay as the base; a number or date adds its value and a format, so
    // that the spreadsheet can calculate with it.
    SheetCell typed = printedCell(cell);
    if (cell.value.isNumber()) {
        // A year or a serial number is printed without separators.
        const bool grouped = cell.text.contains(',') || cell.value.number().abs() < 1000;
        typed.value = cell.value;
        typed.format.numberFormat = numberFormat(cell.decimals, grouped);
    } else if (cell.value.isDate()) {
        typed.value = cell.value;
        typed.format.numberFormat = dateFormatCode(session().flags().dateFormat());
    } else {
        typed.format.wraps = cell.tabular || cell.text.contains('\n');
    }
    return typed;
}

// The grid leaves blank cells out. In a ruled row they get their lines back; elsewhere a text takes the
// free columns on its open side, since another program's type is never quite as narrow as ours.
std::vector<report::GridCell> withoutGaps(const report::GridRow& row, int columns)
{
    // This is also true for a row without cells, which is why the last fillUpTo is called only
    // when there are some: it reads the row's first cell.
    const bool ruled = std::ranges::all_of(row.cells, &report::GridCell::tabular);
    std::vector<report::GridCell> cells;
    int next = 0;
    // next is the first column not yet covered. In a ruled row every column up to the given one
    // gets an empty cell with lines. Otherwise a left-aligned text before the gap is widened: one
    // in column 0 with the next cell in column 4 goes from span 1 to 4.
    const auto fillUpTo = [&](int column) {
        if (ruled)
            for (; next < column; ++next)
                cells.push_back({.column = next, .size = row.cells.front().size, .tabular = true});
        else if (!cells.empty() && !cells.back().tabular && cells.back().align == report::Align::Left)
            cells.back().span += column - next;
    };
    for (report::GridCell cell : row.cells) {
        if (!cell.tabular && cell.align == report::Align::Right) {
            // A right-aligned text grows to the left and keeps its right edge: with next at 2, a
            // cell in column 5 with span 1 moves to column 2 with span 4. This takes the whole
            // gap, so fillUpTo then has nothing left to give to the cell before.
            cell.span += cell.column - next;
            cell.column = next;
        }
        fillUpTo(cell.column);
        cells.push_back(cell);
        next = cell.column + cell.span;
    }
    // The last cell, too, can reach to the right edge of the grid.
    if (!cells.empty())
        fillUpTo(columns);
    return cells;
}

Sheet sheetOf(const report::Pages& pages, report::Headings headings,
              SheetCell (*convert)(const report::GridCell&))
{
    const report::CellGrid grid = report::cellGrid(pages, headings);
    Sheet sheet{
        .name = pages.title(), .widths = grid.widths, .paper = pages.paper().size, .gridLines = false};
    for (const report::GridRow& row : grid.rows) {
        SheetRow& cells = sheet.rows.emplace_back();
        // Page breaks are carried over only where the headings are repeated; with headings once,
        // the rows run on as a single table.
        cells.startsPage = row.startsPage && headings == report::Headings::OnEveryPage;
        std::ranges::transform(withoutGaps(row, static_cast<int>(grid.widths.size())),
                               std::back_inserter(cells.cells), convert);
    }
    return sheet;
}

void toWorkbook(const report::Pages& pages, const QString& path)
{
    Sheet sheet = sheetOf(pages, report::Headings::Once, typedCell);
    // A spreadsheet pads its cells, and shows a number that then lacks room as "###".
    constexpr double roomForPadding = 1.15;
    for (double& width : sheet.widths)
        width *= roomForPadding;
    writeWorkbook(path, sheet);
}

void toWordFile(const report::Pages& pages, const QString& path)
{
    writeWordFile(path, sheetOf(pages, report::Headings::OnEveryPage, printedCell));
}

template <QByteArray (*contents)(const report::Pages&)>
void toFile(const report::Pages& pages, const QString& path)
{
    // The function that makes the bytes is a template argument, so each use is a plain function of
    // the type that the list of conversions holds.
    replaceFile(path, contents(pages));
}

void toPictures(const report::Pages& pages, const QString& mainName)
{
    StagedFiles pictures;
    // The name is only a beginning: report with two pages gives report1.JPG and report2.JPG. The
    // files are committed together at the end, so a page that fails to convert stops the work
    // before that.
    for (int index = 0; index < pages.count(); ++index)
        pictures.add(mainName + QString::number(index + 1) + ".JPG", report::asJpeg(pages.at(index)));
    pictures.commit();
}

} // namespace

const std::vector<Conversion>& conversions()
{
    // Built at the first call and kept, so references to the list stay valid. This text must stand
    // before the list, whose entries are put together from it.
    static const QString mayDiffer =
        "轉檔會因資料或系統電腦環境不同如記憶體大小或報表排版方式,產生一些不正確性,可以減少頁數或資料量減少發生,或以資料匯出方式進行";
    static const std::vector<Conversion> all{
        {"XLS", "XLSX", "Excel", "Excel", "轉EXCEL", "Excel" + mayDiffer, toWorkbook},
        {"DOC", "DOCX", "Word", "Word", "轉WORD", "WORD" + mayDiffer, toWordFile},
        {"PDF", "PDF", "PDF", "PDF", "轉PDF",
         "PDF檔保存排好的頁面,連同中文字與所用的字型,在其他電腦也能照原樣開啟與列印", toFile<report::asPdf>},
        {"HTML", "HTML", "HTML", "HTML", "轉HTML", "HTML" + mayDiffer, toFile<report::asHtml>},
        {"JPG", "JPG", "JPG", "JPG", "轉JPG",
         "本功能為簡易版,JPG轉檔因電腦環境有雜訊干擾或記憶體不足,會造成轉檔雜訊,可利用小畫家等圖形編輯軟體去除",
         toPictures},
        {"TXT", "TXT", "TXT", "TXT", "轉文字檔TXT",
         "轉文字檔之表頭為欄位排列順序說明,與內容資料非對位,資料內容為對齊", toFile<report::asText>},
        {report::documentExtension, report::documentExtension, "報表文件", "報表文件", "轉可攜式報表文件",
         "報表文件保存排好的頁面,日後不需原始資料,即可在本預覽器開啟、列印或轉檔",
         toFile<report::asDocument>},
    };
    return all;
}

} // namespace semox
