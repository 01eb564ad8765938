/*
 * Turns a paginated list of 100 payouts into each output form and reads the result back to check
 * texts, values, paper size and page ranges. The fixture prepares the pages and an output path
 * anew for each test, and PDF tests write to that path before asking for its words. Page numbers
 * start at 1 in range() but at 0 in at().
 */
#include "fixture.h"
#include "platform/files/atomic_file.h"
#include "platform/report/cell_grid.h"
#include "platform/report/conversions.h"
#include "platform/report/painting.h"
#include "support/readers.h"

#include <QBuffer>
#include <QPrinter>
#include <gmock/gmock.h>

namespace semox::report {
namespace {

using testing::HasSubstr;

struct Conversions : testing::Test {
    QTemporaryDir folder;
    // Members are set up in order of declaration, so folder must stay above path.
    QString path = folder.filePath("output");
    Pages pages = run(payoutList, payouts(100), {{"company", "<大同>"}});

    QStringList wordsOfPdf() const { return pdfText(path).simplified().split(' '); }
};

TEST_F(Conversions, ThePdfGivesItsTextBackOnTheLayoutsPaper)
{
    replaceFile(path, asPdf(pages));
    const QStringList words = wordsOfPdf();
    EXPECT_EQ(words.count("王碁堃"), 100);
    EXPECT_EQ(words.count("發放明細表"), 3);
    // 1000.25 times 5050, the sum of 1 to 100. The rows form one group, so the group's total and
    // the grand total are equal.
    EXPECT_EQ(words.count("5,051,262.50"), 2);

    // 297 x 210 mm is 842 x 595 points, and 139.7 mm is 5.5 inches, or 396 points.
    for (const auto& [paper, points] :
         {std::pair{"landscape = true", "842 x 595"}, {"paper = [210, 139.7]", "595 x 396"}}) {
        replaceFile(path, asPdf(run(paper)));
        EXPECT_THAT(pdfInfo(path).toStdString(), HasSubstr(points));
    }
}

TEST_F(Conversions, PrintsARangeOfPages)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The list has three pages, so the range ends at page 3 though 100 is asked for. A range that
    // begins past the last page is refused, as 4 to 5 is below.
    print(pages.range(2, 100), printer);
    const QStringList words = wordsOfPdf();
    EXPECT_EQ(words.count("發放明細表"), 2);
    EXPECT_TRUE(words.contains("E100") && !words.contains("E1"));
    EXPECT_THROW(pages.range(4, 5), Failure);
}

TEST_F(Conversions, TheGridKeepsColumnsAndTypes)
{
    const CellGrid grid = cellGrid(pages, Headings::Once);
    EXPECT_EQ(grid.widths.size(), 5u);
    // Six rows stand above the payouts and three below, so rows[6] is the first payout and rows[7]
    // the second, which pays 2000.5.
    ASSERT_EQ(grid.rows.size(), 4u + 2 + 100 + 3);
    EXPECT_TRUE(grid.rows[1].isParagraph());
    EXPECT_EQ(grid.rows[6].cells.front().value, Value(QDate(2026, 3, 1)));
    const GridCell& amount = grid.rows[7].cells.back();
    EXPECT_EQ(std::tuple(amount.column, amount.value, amount.decimals), std::tuple(4, Value(2000.5_d), 2));
    // Pages two and three each repeat the six rows above the payouts.
    EXPECT_EQ(cellGrid(pages, Headings::OnEveryPage).rows.size(), grid.rows.size() + 2 * 6);

    const CellGrid later =
        cellGrid(run("pageFooter = '尾'" + payoutList, payouts(100)).range(2, 3), Headings::Once);
    // The headings come from the first page of the range, even if that is not the first page of
    // the list, and the footer of two pages appears once.
    EXPECT_EQ(later.rows.front().cells.front().text, "發放明細表");
    EXPECT_EQ(std::ranges::count(later.rows, "尾", [](const GridRow& row) { return row.cells.front().text; }),
              1);
}

TEST_F(Conversions, TextIsAlignedAndHtmlEscaped)
{
    const QStringList rows = QString::fromUtf8(asText(pages)).split("\r\n").filter("王碁堃");
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(big5::width(rows.front()), big5::width(rows.back()));

    EXPECT_THAT(asHtml(pages).toStdString(),
                testing::AllOf(HasSubstr(">&lt;大同&gt;<"), HasSubstr(">5,051,262.50<")));
}

TEST_F(Conversions, TheDocumentOpensAgainAndADamagedOneIsRefused)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer photo;
    red.save(&photo, "PNG");
    const Pages original =
        run(payoutList + "[[pageHeader]]\nitems = [{ picture = '{photo}', width = 20, height = 20 }]",
            payouts(50), {{"photo", Value(photo.data())}});
    const QByteArray document = asDocument(original);
    const Pages opened = parseDocument(document, path);
    ASSERT_EQ(opened.count(), 2);
    const Page page = opened.at(1);
    EXPECT_EQ(textsOf(page), textsOf(original.at(1)));
    EXPECT_EQ(page.rules.size(), original.at(1).rules.size());
    // At 254 dots per inch a millimetre is ten pixels, so the box's centre in millimetres times
    // ten is the pixel to look at.
    EXPECT_EQ(picture(page, 254).pixelColor((page.pictures.at(0).box.center() * 10).toPoint()),
              QColor(Qt::red));
    EXPECT_EQ(cellGrid(opened, Headings::Once).rows[6].cells.back().value, Value(2000.5_d));

    EXPECT_THROW(parseDocument(document.left(9000), path), Failure);
}

TEST_F(Conversions, APictureHasThePapersSize)
{
    // 210 mm at 150 dots per inch.
    EXPECT_EQ(QImage::fromData(asJpeg(pages.at(2)), "JPEG").width(), 1240);
}

} // namespace
} // namespace semox::report
