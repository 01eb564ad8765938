/*
 * Checks that widths, order and conversion follow Big5, including characters it lacks.
 */
#include "support/printers.h"

namespace semox {
namespace {

TEST(Big5, MeasuresAndCutsAtWholeCharacters)
{
    // 1 + 2 + 2 + 2: characters outside Big5 take two columns as well, even one made of two UTF-16
    // units.
    EXPECT_EQ(big5::width(u"A王堃𠀋"), 7);
    EXPECT_EQ(big5::left(u"A王小明", 4), "A王");
    EXPECT_EQ(big5::left(u"𠀋𠀋", 3), "𠀋");
    // Columns 1 to 4 cut through 王 and 明; each half becomes a blank, so the columns stay in place.
    EXPECT_EQ(big5::mid(u"王小明", 1, 4), " 小 ");
    EXPECT_EQ(big5::mid(u"A王B", 1, 9), "王B");
    EXPECT_EQ(big5::padded(u"王小明", 5), "王小 ");
    EXPECT_EQ(big5::rightAligned(u"王", 5), "   王");
}

TEST(Big5, OrdersByCodeWithOutsidersLast)
{
    // "A" stands before "A\t" although a tab is lower than a blank: trailing blanks are dropped,
    // not compared.
    const QStringList ascending{"",   " A", "A",  "A\t", "A1", "A王", "a", "一",
                                "乙", "丁", "王", "丞",  "碁", "堃",  "𠀋"};
    for (int i = 0; i < ascending.size(); ++i) {
        for (int j = 0; j < ascending.size(); ++j) {
            const QString a = ascending[i] + "  ", b = ascending[j];
            EXPECT_EQ(big5::compare(a, b) <=> 0, i <=> j) << i << ' ' << j;
            EXPECT_EQ(big5::compareUtf8(a.toStdString(), b.toStdString()) <=> 0, i <=> j) << i << ' ' << j;
        }
    }
}

TEST(Big5, ConvertsBothWays)
{
    // The second byte of 許 is 5C, an ASCII backslash, and must not be taken for one.
    EXPECT_EQ(big5::encode(u"A許碁€"), "A\xb3\x5c\xf9\xd6\xa3\xe1");
    EXPECT_EQ(big5::decode("A\xb3\x5c\xf9\xd6\xa3\xe1"), "A許碁€");
    EXPECT_EQ(big5::encode(u"堃𠀋"), "\xa1\x48\xa1\x48");
    EXPECT_TRUE(big5::canEncode(u"宏碁 1"));
    EXPECT_FALSE(big5::canEncode(u"游錫堃"));
    EXPECT_FALSE(big5::canEncode(u"𠀋"));

    QString ideographs;
    for (char16_t character = 0x4e00; character < 0xa000; ++character) {
        if (big5::canEncode(QStringView(&character, 1)))
            ideographs += character;
    }
    // Keeps the round trip below from passing on a nearly empty text.
    EXPECT_GT(ideographs.size(), 13000);
    EXPECT_TRUE(big5::decode(big5::encode(ideographs)) == ideographs);
}

} // namespace
} // namespace semox
