/*
 * Fills a test database with two reporting units, two employees and their statements, has
 * makeFiling turn them into one filing, and compares the result with records spelled out field by
 * field. The fixture lays down the same data before each test; a test then changes the request or
 * adds rows, and since the filing is made afresh at every call, the next call sees the change.
 * Texts are compared after iconv has decoded them, lengths and offsets on the raw bytes, because a
 * full-width character is one QChar but two bytes in the file.
 */
#include "support/office.h"
#include "support/system.h"
#include "tax/rules/filing.h"

namespace semox::tax {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Code page 950 as the system's iconv reads it, which shares no table with the program.
QString decoded(const QByteArray& bytes)
{
    const ReaderRun iconv = runReader("iconv", {"-f", "CP950", "-t", "UTF-8"}, bytes);
    // A failed conversion is reported with iconv's own message and the comparison still runs. An
    // ASSERT could not stand here, as it needs a function that returns void.
    EXPECT_TRUE(iconv.succeeded) << iconv.errors.toStdString();
    return QString::fromUtf8(iconv.output);
}

QString blanks(int count)
{
    return QString(count, u' ');
}

struct MediaFiling : testing::Test {
    MediaFiling()
    {
        office.setFlag({2, 10, 3}, "F31");
        office.setFlag({2, 13, 4}, "0168");
        office.setFlag({1, 253, 8}, "12345675");
        office.setFlag({2, 19, 9}, "310520168");
        office.setFlag({2, 28, 12}, "F31050168008");
        office.setFlag({2, 40, 20}, "林 A");
        // The unit's name has twelve letters, of which the ten that fit are filed. Its address
        // begins with a blank, which is dropped, and holds another, which becomes a full-width
        // one. "Amy Yue" is cut after five characters.
        office.add("TAXWK", {{{"twkno", "U"},
                              {"idno", "11111111"},
                              {"twkname", "ABCDEFGHIJKL"},
                              {"twkadd", " 中正路1 號"},
                              {"contact", "石佩雲"},
                              {"tel", "02-1234"},
                              {"email", "a@b.tw"},
                              {"mark1", true},
                              {"mark2", true}},
                             {{"twkno", "K"},
                              {"idno", "22222222"},
                              {"twkname", "誠岳會計師聯合事務所"},
                              {"twkadd", "和平路"},
                              {"contact", "Amy Yue"},
                              {"tel", "03-5678"},
                              {"email", "c@d.tw"},
                              {"mark3", true}}});
        // The address of E2 has 31 characters where 30 fit, so the closing 2 is lost and the field
        // ends in a full-width 1.
        office.add("SALES", {{{"salesno", "E1"},
                              {"salesname", "許功蓋"},
                              {"idno", "A123456789"},
                              {"add1", "光明街8-1號"},
                              {"idmark", "0"}},
                             {{"salesno", "E2"},
                              {"salesname", "John Smith"},
                              {"idno", "AC01234567"},
                              {"add1", QString(29, u'路') + "12"},
                              {"idmark", "7"}}});
        // T2 is stored before T1, and both belong to E1 with the same format, so they become one
        // detail: 200 + 1034 = 1234 gross, 200 + 972 = 1172 net. The detail carries FIRST, from
        // the lower statement number, not from the row stored first.
        addStatement("T2", "92",
                     {{"salesno", "E1"}, {"amounta", 200}, {"tamount", 200}, {"taxidno", "LATER"}});
        addStatement("T1", "92",
                     {{"salesno", "E1"},
                      {"amounta", 1034},
                      {"tax", 62},
                      {"tamount", 972},
                      {"retlabor", 7},
                      {"taxidno", "FIRST"}});
        // No amounts are given, so the record must show zeros in their place.
        addStatement("T3", "9B", {{"salesno", "E2"}, {"fmtmark", "L"}});
    }

    // Stores a heading and its single line, joined by tradeno. The line is taken by value, as the
    // number is appended to it here.
    void addStatement(const char* number, const char* format, Assignments line, const char* year = "0113")
    {
        office.add("TAXLT", {{{"tradeno", number}, {"fmt", format}, {"tyear", year}}});
        line.emplace_back("tradeno", number);
        office.add("TAXITEM", {line});
    }

    Filing filing() const { return makeFiling(office.store(), Withholder(session().flags()), request); }
    // The last record ends in CR LF too, so the split leaves an empty string at the end, which the
    // expected lists include.
    QStringList records() const { return decoded(filing().bytes).split("\r\n"); }
    void changeEmployee(const Assignments& values) const
    {
        office.store().from("SALES").equal("salesno", "E1").update(values);
    }
    // Gives the message of the Failure, or an empty string where the filing goes through, so one
    // comparison covers both outcomes. Another kind of exception passes through and fails the
    // test.
    QString refusal() const
    {
        try {
            filing();
        } catch (const Failure& failure) {
            return failure.message();
        }
        return {};
    }

    Office office;
    // The length is not set, and the tests that leave it so get records of 160 bytes. Serials
    // begin at 41, and today's 9 January 2025 is filed as 1140109, 140109 or 0109, depending on
    // the record.
    FilingRequest request{.year = "0113",
                          .firstSerial = 41,
                          .unit = "U",
                          .accountant = "K",
                          .withTotals = true,
                          .medium = Medium::Diskette,
                          .today = QDate(2025, 1, 9)};
};

// clang-format off
TEST_F(MediaFiling, WritesEveryRecordOf200Bytes)
{
    request.length = RecordLength::Bytes200;
    EXPECT_THAT(records(), ElementsAre(
        "F31" + blanks(8) + "11111111" "1" "ＡＢＣＤＥＦＧＨＩＪ" + blanks(16) + "中正路１　號" + blanks(40) +
            "林 A" + blanks(16) + "石佩雲" + blanks(14) + "02-1234" + blanks(8) + "a@b.tw" + blanks(28) + "Y1N",
        "F31" + blanks(8) + "12345675" "2" "誠岳會計師聯合事務所" + blanks(16) + "和平路" + blanks(46) +
            "Ａｍｙ　Ｙ" + blanks(10) + "03-5678" + blanks(8) + "c@d.tw" + blanks(41) + "22222222  ",
        "F31" "00000041" "12345675" " " "92" "A123456789" "0" "0000001234" "0000000062" "0000001172"
            "FIRST       " "B " "113" "許功蓋      " "光明街８－１號" + blanks(46) + "0000000007" + blanks(34) + "0109",
        "F31" "00000042" "12345675" "L" "9B" "AC01234567" "7" + QString(30, u'0') + blanks(12) + "B " "113"
            "Ｊｏｈｎ　Ｓ" + QString(29, u'路') + "１" "0000000000" + blanks(34) + "0109",
        "F31" "ZZ000001" "12345675" "9" "11A " "000000001" "00000000001234" "00000000000062" "310520168" "1"
            "F31050168008" " " "113" "1140109" "00000041" "00000041" "0000" "00" "0000000" "00000000000007" +
            QString(28, u'0') + blanks(34) + "D",
        "F31" "ZZ000002" "12345675" "9" "2122" "000000001" + QString(28, u'0') + "310520168" "1"
            "F31050168008" " " "113" "1140109" "00000042" "00000042" + QString(55, u'0') + blanks(34) + "D",
        ""));

    // Each of these three characters ends in the byte of a backslash.
    const QByteArray bytes = filing().bytes;
    // Six records of 200 bytes, each followed by CR LF.
    EXPECT_EQ(bytes.size(), 6 * 202);
    // The third record is the detail of E1, and its first 80 bytes are the fields before the name.
    // The name takes 6 of its 12 bytes, the rest is blanks; an escape added after a 5c would show
    // up here.
    EXPECT_EQ(bytes.mid(2 * 202 + 80, 12).toHex(), "b35ca55cbb5c202020202020");
}

TEST_F(MediaFiling, WritesEveryRecordOf160Bytes)
{
    // The unit fills two records here, numbered 001 and 002, so there are seven in all. Serials
    // have 7 digits instead of 8, the year has two, and the 7 of retlabor is not filed.
    EXPECT_THAT(records(), ElementsAre(
        "F310168" + blanks(7) + "1" "11111111" "ＡＢＣＤＥＦＧＨＩＪ" "中正路１　號" + blanks(40) + "石佩雲    "
            "02-1234" + blanks(8) + "a@b.tw" + blanks(24) + "YYN" "1" "   " "001",
        "F310168" + blanks(7) + "1" "11111111" "林 A" + blanks(130) + "002",
        "F310168" + blanks(7) + "2" "22222222" "誠岳會計師聯合事務所" "和平路" + blanks(46) + "Ａｍｙ　Ｙ"
            "03-5678" + blanks(8) + "c@d.tw" + blanks(34),
        "F310168" "0000041" " " "92" "A123456789" "0" "12345675" "0000001234" "0000000062" "0000001172"
            "FIRST       " "  " "13" "許功蓋      " "光明街８－１號" + blanks(46) + "140109",
        "F310168" "0000042" "L" "9B" "AC01234567" "7" "12345675" + QString(30, u'0') + blanks(14) + "13"
            "Ｊｏｈｎ　Ｓ" + QString(29, u'路') + "１" "140109",
        "F310168" "ZZ00001" "9" "11A " "000000001" "12345675" "00000000001234" "00000000000062" "310520168" "1"
            "F31050168008" "  " "13" "140109" "0000041" "0000041" + QString(30, u'0') + blanks(14) + "D     ",
        "F310168" "ZZ00002" "9" "2122" "000000001" "12345675" + QString(28, u'0') + "310520168" "1"
            "F31050168008" "  " "13" "140109" "0000042" "0000042" + QString(30, u'0') + blanks(14) + "D     ",
        ""));
    EXPECT_EQ(filing().bytes.size(), 7 * 162);
}
// clang-format on

TEST_F(MediaFiling, OrdersDetailsByCategoryAndTotalsEach)
{
    // Without a unit and an accountant the filing starts with the details, so the first five
    // records are details and the next four totals.
    request.unit = request.accountant = "";
    addStatement("T4", "50", {{"salesno", "E1"}, {"amounta", 5}, {"fmtmark", "Y"}});
    addStatement("T5", "50", {{"salesno", "E1"}, {"amounta", 6}});
    addStatement("T6", "9A", {{"salesno", "E1"}});
    // A statement of another year: its 900 must not reach the total of format 50 checked below.
    addStatement("T7", "50", {{"salesno", "E1"}, {"amounta", 900}}, "0112");

    QStringList beginnings;
    // Skips the 7 bytes that all records share, then takes the serial, the mark, the format and
    // the start of the identity number. T4 is kept apart from T5 by its mark Y, though employee
    // and format are the same.
    for (const QString& record : records())
        beginnings << record.mid(7, 12);
    EXPECT_THAT(beginnings,
                ElementsAre("0000041 9AA1", "0000042 50A1", "0000043Y50A1", "0000044 92A1", "0000045L9BAC",
                            "ZZ0000191121", "ZZ000019113 ", "ZZ00001911A ", "ZZ0000292122", ""));
    // The total of format 50 counts 2 details, adds 5 + 6 = 11 and names the first and last
    // serial, 42 and 43.
    const QString salaries = records()[6];
    EXPECT_EQ(salaries.mid(19, 9) + "|" + salaries.mid(36, 14) + "|" + salaries.mid(96, 14),
              "000000002|00000000000011|00000420000043");

    // A year without statements gives an empty filing, with no totals and no failure.
    request.year = "0099";
    EXPECT_EQ(filing().bytes, "");
}

TEST_F(MediaFiling, MakesEveryHalfWidthCharacterFullWidth)
{
    // The detail of E1 is the fourth record, after two of the unit and one of the accountant, and
    // its address starts at byte 94 and takes 60. Trimming removes the padding only, since a
    // full-width blank is a1 40.
    const auto filed = [this](const QString& address) {
        changeEmployee({{"add1", address}});
        return filing().bytes.mid(3 * 162 + 94, 60).trimmed();
    };
    // Even the line break is filed as a full-width blank, a140, and the backslash as a240.
    EXPECT_EQ(filed("\"'[]^`\n\\").toHex(), "a1a8a1a6a165a166a173a1aba140a240");
    EXPECT_EQ(decoded(filed("!#$%&()*+,-./:;<=>?@_{|}~09Zz")),
              "！＃＄％＆（）＊＋，－．／：；＜＝＞？＠＿｛｜｝～０９Ｚｚ");
    EXPECT_THAT(filing().garbled, IsEmpty());

    // Each character that the code page lacks becomes one full-width question mark, a148,
    // including the second, which takes two QChars.
    EXPECT_EQ(filed("堃𠀋路").toHex(), "a148a148b8f4");
    // Two characters were lost, but the employee is named once.
    EXPECT_THAT(filing().garbled, ElementsAre("員工編號:E1"));
}

TEST_F(MediaFiling, RefusesWhatTheTaxOfficeCouldNotRead)
{
    const QString fault = "資料有誤,存檔不成功;";
    request.firstSerial = 10'000'000;
    EXPECT_EQ(refusal(), "選擇160bytes起始編號只能輸入7碼");
    // The first serial still has 7 digits and goes to E1; the next, for E2, is the one that is too
    // long.
    request.firstSerial = 9'999'999;
    EXPECT_EQ(refusal(), fault + "員工編號:E2 流水號為10000000,超過7位數");
    request.length = RecordLength::Bytes200;
    EXPECT_EQ(refusal(), "");

    // The sum for E1 is tested, not the single line: 62 - 63 = -1. Every fault from here on stays
    // in the data while the next is added, so the expected messages also fix the order of the
    // checks: year, identity mark, format, then negative tax.
    addStatement("T4", "92", {{"salesno", "E1"}, {"tax", -63}});
    EXPECT_EQ(refusal(), fault + "員工編號:E1 扣繳稅額為-1,不可為負數");
    addStatement("T5", "", {{"salesno", "E2"}});
    EXPECT_EQ(refusal(), fault + "單號:T5 所得格式「」無法申報");
    changeEmployee({{"idmark", "2"}});
    EXPECT_EQ(refusal(), fault + "員工編號:E1 證號別「2」無法申報");
    request.year = "113";
    EXPECT_EQ(refusal(), "所得年度請輸入4位數的民國年,例如0114");
}

} // namespace
} // namespace semox::tax
