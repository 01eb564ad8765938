/*
 * Writes workbooks, Word files and comma-separated files from small sheets or tables, then checks
 * what can be read back from them. payments() supplies awkward rows for the table-based tests, and
 * the other tests build their sheets by hand. The tests also cover file names outside the Windows
 * code pages and writes that fail.
 */
#include "platform/files/atomic_file.h"
#include "platform/files/comma_separated.h"
#include "platform/files/word_writer.h"
#include "platform/files/workbook_writer.h"
#include "support/printers.h"
#include "support/readers.h"

namespace semox {
namespace {

// The code 007 would lose its zeros as a number, and =1+1 would be calculated as a formula. The
// notes hold the separator, quotes and a line break, and the second row has no date.
Table payments()
{
    Table rows({Field::text("code"), Field::memo("note"), Field::amount("amount"), Field::date("paid"),
                Field::picture("photo")});
    rows.append(
        {{"code", "007"}, {"note", "王堃,\"獎學金\""}, {"amount", 1234567.5_d}, {"paid", QDate(2026, 3, 9)}});
    rows.append({{"code", "=1+1"}, {"note", "甲\n乙"}, {"amount", -20}});
    return rows;
}

TEST(Workbook, KeepsTextsNumbersAndDatesApart)
{
    const QTemporaryDir folder;
    Sheet sheet =
        listSheet(payments(), {{"code", "代號"}, {"amount", "金額"}, {"paid", "日期"}}, DateFormat::Roc);
    sheet.name = "收支/明細[全]";
    // The label starts in column 0 and covers two columns, so the figure goes to column 2.
    sheet.rows.push_back({{{0, "合計", {}, 2}, {2, 3, {.numberFormat = numberFormat(2)}}}});
    // A folder of any name will do, 堃 too, which no Chinese code page of Windows holds.
    ASSERT_TRUE(QDir(folder.path()).mkdir("王堃報表"));
    writeWorkbook(folder.filePath("王堃報表/名冊.XLSX"), sheet);

    // Quoted cells are texts, the others numbers or dates. 2026 is year 115 in the Roc format, and
    // the total has its own two decimals.
    EXPECT_EQ(spreadsheetText(folder.filePath("王堃報表/名冊.XLSX")), "\"代號\"|\"金額\"|\"日期\"\n"
                                                                      "\"007\"|1,234,567.5|115.03.09\n"
                                                                      "\"=1+1\"|-20.0|\n"
                                                                      "\"合計\"||3.00\n");
}

TEST(Workbook, LeavesTheOldFileWhenACellCannotBeWritten)
{
    const QTemporaryDir folder;
    replaceFile(folder.filePath("a.xlsx"), "old");
    // Longer than the 32,767 characters that a cell may hold.
    const Sheet sheet{.rows = {{{{0, QString(40'000, 'x')}}}}};

    EXPECT_THROW(writeWorkbook(folder.filePath("a.xlsx"), sheet), Failure);
    EXPECT_THROW(writeWorkbook(folder.filePath("none/a.xlsx"), {}), Failure);
    EXPECT_EQ(readFile(folder.filePath("a.xlsx")), "old");
    // Hidden files are listed too, so a temporary file left behind by the failed write would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.xlsx"});
}

TEST(WordFile, HoldsEachPageAndAnyCharacter)
{
    const QTemporaryDir folder;
    // The first cell needs escaping in XML, holds %1, which QString::arg() would replace, and ends
    // in a control character that XML forbids and that is missing from the text read back.
    const Sheet sheet{.widths = {40, 40, 40},
                      .rows = {{{{0, "福委會 <A&B> %1\x01", {.bold = true}, 3}}},
                               {{{0, "小計"}, {2, "1,500"}}},
                               {.cells = {{1, "第二頁"}}, .startsPage = true}}};
    ASSERT_TRUE(QDir(folder.path()).mkdir("王堃報表"));
    writeWordFile(folder.filePath("王堃報表/a.DOCX"), sheet);

    const QStringList pages = documentText(folder.filePath("王堃報表/a.DOCX")).remove(' ').split('\f');
    // Two pages give three pieces, the last being what follows the final form feed.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].simplified(), "福委會<A&B>%1 小計1,500");
    EXPECT_EQ(pages[1].simplified(), "第二頁");
    EXPECT_THROW(writeWordFile(folder.filePath("none/a.docx"), sheet), Failure);
}

TEST(CommaSeparated, MarksItsEncodingAndQuotesTexts)
{
    const QTemporaryDir folder;
    writeCommaSeparated(folder.filePath("a.csv"), payments());

    // The byte order mark is a literal of its own because the c of "code" would otherwise be read
    // as another hex digit of \xBF. The picture field gets no column, quotes within a text are
    // doubled, and a line break inside a text stays a single line feed while rows end in \r\n.
    EXPECT_EQ(readFile(folder.filePath("a.csv")), "\xEF\xBB\xBF"
                                                  "code,note,amount,paid\r\n"
                                                  "\"007\",\"王堃,\"\"獎學金\"\"\",1234567.5,2026-03-09\r\n"
                                                  "\"=1+1\",\"甲\n乙\",-20,\r\n");
}

} // namespace
} // namespace semox
