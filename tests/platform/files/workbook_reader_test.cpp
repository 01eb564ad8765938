/*
 * Checks what the .xlsx reader returns for good files and that it refuses damaged, oversized or
 * inconsistent ones with a message. Sound input comes from LibreOffice or from the program's own
 * writer; crafted workbooks supply XML that neither would produce. Most tests write a file, read
 * it back with a column count and compare lists of strings, one list for each row. Refusals are
 * expected as Failure, with part of the message checked where the cause matters.
 */
#include "platform/files/atomic_file.h"
#include "platform/files/workbook_reader.h"
#include "platform/files/workbook_writer.h"
#include "support/crafted_workbook.h"
#include "support/readers.h"

namespace semox {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Two sheets in LibreOffice's flat format.
const QByteArray twoSheets = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document office:mimetype="application/vnd.oasis.opendocument.spreadsheet"
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:s="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:n="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2">
<office:automatic-styles>
 <n:date-style s:name="D"><n:day/><n:text>.</n:text><n:month/><n:text>.</n:text><n:year/></n:date-style>
 <n:number-style s:name="M"><s:text-properties fo:color="#ff0000"/><n:text>NTD </n:text>
  <n:number n:decimal-places="2" n:min-integer-digits="1" n:grouping="true"/></n:number-style>
 <s:style s:name="date" s:family="table-cell" s:data-style-name="D"/>
 <s:style s:name="money" s:family="table-cell" s:data-style-name="M"/>
 <s:style s:name="bold" s:family="text"><s:text-properties fo:font-weight="bold"/></s:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
<t:table t:name="乙">
 <t:table-row>
  <t:table-cell office:value-type="string"><text:p>0012</text:p></t:table-cell>
  <t:table-cell office:value-type="float" office:value="1001"/>
  <t:table-cell t:style-name="money" office:value-type="float" office:value="1500.5"/>
  <t:table-cell t:style-name="date" office:value-type="date" office:date-value="2026-03-05"/>
  <t:table-cell office:value-type="string"><text:p>beyond</text:p></t:table-cell>
 </t:table-row>
 <t:table-row><t:table-cell/></t:table-row>
 <t:table-row>
  <t:table-cell/>
  <t:table-cell office:value-type="string"><text:p>許<text:span text:style-name="bold">功</text:span>堃</text:p></t:table-cell>
  <t:table-cell/>
  <t:table-cell office:value-type="float" office:value="12000000000"/>
 </t:table-row>
 <t:table-row>
  <t:table-cell t:formula="of:=&quot;E&quot;&amp;[.B1]"/>
  <t:table-cell t:formula="of:=[.C1]*2"/>
  <t:table-cell t:formula="of:=0.1+0.2"/>
  <t:table-cell t:style-name="date" t:formula="of:=[.D1]+30"/>
 </t:table-row>
 <t:table-row><t:table-cell t:style-name="money"/></t:table-row>
</t:table>
<t:table t:name="甲"><t:table-row><t:table-cell office:value-type="float" office:value="7"/></t:table-row></t:table>
</office:spreadsheet></office:body></office:document>)xml";

TEST(WorkbookReader, ReadsTheFirstSheetThatLibreOfficeWrote)
{
    const QTemporaryDir folder;
    replaceFile(folder.filePath("sheets.fods"), twoSheets);

    QStringList rows;
    // The 4 limits the columns, so the fifth cell, "beyond", is left out.
    for (const QStringList& cells :
         readWorkbook(converted(folder.filePath("sheets.fods"), "xlsx", folder), 4))
        rows << cells.join('|');
    // The first sheet is the first in the file, 乙, whatever the names. Values come without their
    // cell formats: no NTD, and dates as year/month/day. Formulas give their results: 1500.5 * 2
    // is 3001, 0.1 + 0.2 is 0.3 without a binary remainder, and 5 March plus 30 days is 4 April.
    // An empty row in between is kept, so later rows hold their positions, while the last row,
    // which has a style but no content, is dropped.
    EXPECT_THAT(rows, ElementsAre("0012|1001|1500.5|2026/03/05", "", "|許功堃||12000000000",
                                  "E1001|3001|0.3|2026/04/04"));
}

TEST(WorkbookReader, SaysWhatIsWrongWithAFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("名冊.xlsx");
    writeWorkbook(path, {.widths = {20}, .rows = {SheetRow{{SheetCell{0, "E01"}}}}});
    EXPECT_THAT(readWorkbook(path, 1), ElementsAre(QStringList{"E01"}));

    const QByteArray whole = readFile(path);
    // An archive stores the name of a part uncompressed, ahead of its packed data; 40 bytes on
    // lies past the name, so the change hits what follows it.
    const qsizetype sheetData = whole.indexOf("sheet1.xml") + 40;
    // Half a file lacks the archive's directory, which stands at the end. Renaming sheet1.xml to a
    // name of equal length keeps the archive's offsets right, so the fault is the missing sheet
    // and not a broken archive. The last entry is the signature of the older binary format, which
    // gets a message of its own.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "不是 .xlsx"},
        {"E01,1500\n", "不是 .xlsx"},
        {whole.left(whole.size() / 2), "已損壞"},
        {QByteArray(whole).replace(sheetData, 4, "????"), "已損壞"},
        {QByteArray(whole).replace("sheet1.xml", "sheet9.xml"), "已損壞"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "(.xls)"},
    };
    for (const auto& [bytes, cause] : cases) {
        replaceFile(path, bytes);
        // The file's name must be in the message as well as the cause.
        EXPECT_THAT([&] { readWorkbook(path, 1); },
                    ThrowsMessage<Failure>(AllOf(HasSubstr("名冊.xlsx"), HasSubstr(cause))));
    }
}

// A changed bit may still unpack to well-formed XML; only the archive's checksum tells.
TEST(WorkbookReader, NeverTakesADamagedFileForOtherFigures)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("名冊.xlsx");
    writeWorkbook(path,
                  {.widths = {20, 20}, .rows = {SheetRow{{SheetCell{0, "E01"}, SheetCell{1, 1500.5_d}}}}});
    const QByteArray whole = readFile(path);

    const qsizetype sheet = whole.indexOf("sheet1.xml");
    // Covers the part's name and the bytes after it, one changed bit per round.
    for (qsizetype at = sheet; at < sheet + 400; ++at) {
        QByteArray damaged = whole;
        // The bit moves along with the position: at 13, 13 % 8 is 5, so bit 5 is flipped.
        damaged[at] ^= 1 << at % 8;
        QFile file(path);
        // Flushed because the reader opens the path while this file is still open.
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(damaged) && file.flush());
        try {
            // Some bits do not affect the contents, so either outcome is accepted: the exact
            // figures, or a Failure. Different figures fail the test.
            EXPECT_THAT(readWorkbook(path, 2), ElementsAre(QStringList{"E01", "1500.5"})) << at;
        } catch (const Failure&) {
        }
    }
}

// A small file can claim gigabytes; the reader says no before it takes them.
TEST(WorkbookReader, RefusesWhatNoImportCouldHoldBeforeTakingIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("名冊.xlsx");
    const QByteArray firstCell = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    const auto texts = [](const QByteArray& text, int count) {
        return ("<si><t>" + text + "</t></si>").repeated(count);
    };

    // One text and 1,048,575 empty ones make 1,048,576, the number of rows in a sheet and the
    // largest count accepted. The first case below has one more.
    writeCraftedWorkbook(path, firstCell, texts("E01", 1) + texts({}, (1 << 20) - 1));
    EXPECT_THAT(readWorkbook(path, 1), ElementsAre(QStringList{"E01"}));

    // Each case has one excess: the first two come without padding, and the padded ones keep the
    // single good text. 40,000 characters exceed the 32,767 that a cell may hold.
    const std::tuple<const char*, QByteArray, qint64> cases[] = {
        {"more texts than a sheet has rows", texts({}, (1 << 20) + 1), 0},
        {"a text longer than a cell holds", texts(QByteArray(40000, 'x'), 1), 0},
        {"blanks that the XML reader would hold whole", texts("E01", 1), qint64(2) << 20},
        {"a sheet that unpacks to gigabytes", texts("E01", 1), qint64(257) << 20},
    };
    for (const auto& [what, sharedTexts, padding] : cases) {
        writeCraftedWorkbook(path, firstCell, sharedTexts, padding);
        EXPECT_THAT([&] { readWorkbook(path, 1); },
                    ThrowsMessage<Failure>(AllOf(HasSubstr("名冊.xlsx"), HasSubstr("超出一次可匯入的大小"))))
            << what;
    }

    // Runs within runs would take the reader as deep as the file goes.
    writeCraftedWorkbook(path, firstCell,
                         "<si><r><t>E01</t></r>" + QByteArray("<r>").repeated(200000) + "</si>");
    // The nested tags are never closed, so this is reported as damage and not as size.
    EXPECT_THAT([&] { readWorkbook(path, 1); }, ThrowsMessage<Failure>(HasSubstr("已損壞")));
}

// An index that names no shared text is damage, never the text of another cell.
TEST(WorkbookReader, TakesOnlyTheSharedTextThatAnIndexNames)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("名冊.xlsx");
    // Writes a workbook with two shared texts and one cell that refers to them by the given index,
    // counted from 0, then reads it.
    const auto cell = [&](const QByteArray& index) {
        writeCraftedWorkbook(path, R"(<row r="1"><c r="A1" t="s"><v>)" + index + "</v></c></row>",
                             "<si><t>E01</t></si><si><t>E02</t></si>");
        return readWorkbook(path, 1);
    };
    EXPECT_THAT(cell("1"), ElementsAre(QStringList{"E02"}));
    EXPECT_THAT(cell("00"), ElementsAre(QStringList{"E01"}));
    // 2 is the first index past the end. 4294967296 and 4294967297 would wrap to 0 and 1 in 32
    // bits, and 18446744073709551616 to 0 in 64 bits, each giving a wrong but plausible text. The
    // others are forms that a lenient number parser might accept.
    for (const char* index : {"2", "99", "-1", "4294967296", "4294967297", "18446744073709551616", "1.0",
                              "1e0", "+1", " 1", "0x1", "一"})
        EXPECT_THAT([&] { cell(index); }, ThrowsMessage<Failure>(HasSubstr("已損壞"))) << index;
}

// What a cell holds that is no number is passed on as it stands, never as 0.
TEST(WorkbookReader, KeepsWhatIsNoNumberAsItStands)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("名冊.xlsx");
    // The cells carry no references, so their order decides the column.
    writeCraftedWorkbook(path,
                         R"(<row r="1"><c><v>inf</v></c><c><v>NaN</v></c><c><v>abc</v></c>)"
                         R"(<c t="e"><v>#DIV/0!</v></c><c><f>A1*2</f></c><c t="str"><f>""</f><v></v></c>)"
                         R"(<c><v>1e20</v></c></row>)");
    // inf and NaN stay as text although many number parsers accept them. A formula without a
    // stored result is shown as the formula, while one whose stored result is empty gives an empty
    // text. 1e20 is written out, a 1 with twenty zeros.
    EXPECT_THAT(readWorkbook(path, 7), ElementsAre(QStringList{"inf", "NaN", "abc", "#DIV/0!", "=A1*2", "",
                                                               "100000000000000000000"}));
}

} // namespace
} // namespace semox
