/*
 * Checks the DBF and memo file codec by writing sample rows and reading them back, both whole and
 * with bytes changed. people() gives the rows, encoded() turns them into the two files in memory,
 * and the damage tests change those bytes before decoding. The fixed offsets follow from the
 * sample's schema, so a change to its fields or widths must be carried into the constants and the
 * case list.
 */
#include "platform/files/exchange_table.h"

#include "platform/files/atomic_file.h"
#include "support/readers.h"

#include <QRandomGenerator>

namespace semox {
namespace {

using namespace testing;

const QDate today(2026, 12, 26);

// The values sit on edges of the format. 許碁 fills its four bytes; 許, 功 and 蓋 have 0x5C, the
// backslash, as second byte in Big5; the picture holds a zero byte, 0x1A and a closing blank. The
// second row keeps a leading blank, fills height's five places with -1.25 and leaves the other
// fields unset.
Table people()
{
    Table rows({Field::text("no", 4), Field::number("height", 5, 2), Field::date("born"),
                Field::logical("marr"), Field::integer("mark"), Field::memo("remark"),
                Field::picture("photo")});
    rows.append({{"no", "許碁"},
                 {"height", 175.5_d},
                 {"born", QDate(1980, 2, 29)},
                 {"marr", true},
                 {"mark", -7},
                 {"remark", "第一行\r\n功蓋" + QString(70, 'x')},
                 {"photo", Value(QByteArray("\0\xff\x1a ", 4))}});
    rows.append({{"no", " A"}, {"height", -1.25_d}});
    return rows;
}

// Fails the calling test if a value is altered, so it suits rows that the format can hold exactly.
ExchangeFiles encoded(const Table& rows)
{
    return encodeExchangeTable(rows, today, [](const Record&, const Field& field) {
        ADD_FAILURE() << field.name.toStdString() << " was altered";
    });
}

constexpr int firstRecord = 32 + 7 * 32 + 1 + 263;
// A deletion flag and the field widths: 1 + 4 + 5 + 8 + 1 + 4 + 4 + 4. Within a record, height
// therefore starts at 5, born at 10, marr at 18 and remark at 23.
constexpr int recordLength = 31;

TEST(ExchangeTable, IsReadBackByUsAndByAnotherProgram)
{
    const ExchangeFiles files = encoded(people());
    const QTemporaryDir folder;
    replaceFile(folder.filePath("T.DBF"), files.table);
    replaceFile(folder.filePath("T.FPT"), files.memos);

    const Table read = readExchangeTable(folder.filePath("T.DBF"));
    EXPECT_EQ(read.schema(), people().schema());
    EXPECT_TRUE(std::ranges::equal(read, people()));
    EXPECT_THAT(
        exchangeTableLines(folder.filePath("T.DBF")),
        ElementsAre("0x30 cp950", "NO C4|HEIGHT N5|BORN D8|MARR L1|MARK I4|REMARK M4|PHOTO G4",
                    "'許碁'|175.5|1980-02-29|True|-7|'第一行\\r\\n功蓋" + QString(70, 'x') + "'|00ff1a20",
                    "' A'|-1.25|None|False|0|None|None"));
}

TEST(ExchangeTable, TellsOfWhatItCannotCarry)
{
    Table rows = people();
    // Big5 has no 堃, so a full-width question mark of the same two bytes takes its place. 175.25
    // needs six places where height has five, which costs it a decimal.
    rows[0].set({{"no", "游堃"}, {"height", 175.25_d}});
    QStringList altered;
    const Table read = decodeExchangeTable(
        encodeExchangeTable(rows, today, [&](const Record&, const Field& field) { altered << field.name; }));
    EXPECT_THAT(altered, ElementsAre("no", "height"));
    EXPECT_EQ(read[0]["no"], "游？");
    EXPECT_EQ(read[0]["height"], 175.2_d);
}

TEST(ExchangeTable, SkipsDeletedRowsAndHalfALastCharacter)
{
    ExchangeFiles files = encoded(people());
    files.table[firstRecord] = '*';
    // The last byte of the second row's no was padding and becomes the first half of a two-byte
    // character.
    files.table[firstRecord + recordLength + 4] = '\xb3';
    const Table read = decodeExchangeTable(files);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0]["no"], " A");
}

TEST(ExchangeTable, RefusesDamage)
{
    struct Damage {
        QByteArray ExchangeFiles::*file;
        int at;
        QByteArray bytes; // none: the file ends there
        const char* message;
    };
    constexpr auto table = &ExchangeFiles::table;
    constexpr auto memos = &ExchangeFiles::memos;
    // In the header, 4 holds the row count, 8 the header's length, 10 the record's length and 29
    // the code page. Descriptors of 32 bytes follow, with the width at 16 and the decimals at 17,
    // so 64 is height and 96 is born. In the memo file, 6 holds the block size and 516 the length
    // of the first memo.
    const Damage damages[] = {
        {table, 0, {}, "不完整"},
        {table, 0, "P", "不是資料表"},
        {table, 29, "\x7a", "字碼"},
        {table, 4, "\xff\xff\xff\xff", "筆數"},
        {table, 4, "\x01", "筆數"},
        {table, firstRecord + recordLength + 3, {}, "筆數"},
        {table, 8, "\xff\xff", "不完整"},
        {table, 10, {2, '\0'}, "長度不符"},
        {table, 64, {"NO\0", 3}, "重複"},
        {table, 64 + 17, "\xff", "小數"},
        {table, 96 + 16, "\x02", "寬度"},
        {table, firstRecord, "x", "第 1 筆"},
        {table, firstRecord + 1, "\xa4 \xa4 ", "Big5"},
        {table, firstRecord + 5, "1e999", "數字"},
        {table, firstRecord + 10, "19810229", "日期"},
        {table, firstRecord + 18, "x", "邏輯"},
        {table, firstRecord + 23, "\xff\xff\xff\xff", "不完整"},
        {table, firstRecord + 23, "\x01", "備註檔"},
        {memos, 0, {}, "找不到"},
        {memos, 6, {2, '\0'}, "備註檔"},
        {memos, 516, "\xff\xff\xff\xff", "備註檔"},
        {memos, 650, {}, "不完整"},
    };
    for (const auto& [file, at, bytes, message] : damages) {
        ExchangeFiles files = encoded(people());
        (files.*file).replace(at, bytes.isEmpty() ? (files.*file).size() - at : bytes.size(), bytes);
        EXPECT_THAT([&] { decodeExchangeTable(files); }, ThrowsMessage<Failure>(HasSubstr(message))) << at;
    }
}

TEST(ExchangeTable, RefusesRowsThatShareOneLargeMemo)
{
    Table rows({Field::memo("remark")});
    rows.append({{"remark", QString(1000, 'x')}});
    rows.append();
    ExchangeFiles files = encoded(rows);
    // A record here is a flag and a four-byte memo number, and one byte closes the file, so this
    // is the low byte of the second row's number. It now names the first row's memo.
    files.table[files.table.size() - 5] = 8;
    EXPECT_THROW(decodeExchangeTable(files), Failure);
}

// What a fuzzer does, on a fixed course: each damaged file is read, or refused with a message, and what is
// read is written and read back unchanged.
TEST(ExchangeTable, ReadsOrRefusesDamageAnywhere)
{
    const ExchangeFiles sound = encoded(people());
    QRandomGenerator dice(20261229);
    // May return the size itself: inserting there appends, and cutting or removing there changes
    // nothing.
    const auto anywhere = [&](const QByteArray& bytes) {
        return qsizetype(dice.bounded(int(bytes.size()) + 1));
    };
    int read = 0;
    for (int trial = 0; trial < 20'000; ++trial) {
        ExchangeFiles files = sound;
        QByteArray& bytes = dice.bounded(4) == 0 ? files.memos : files.table;
        switch (dice.bounded(4)) {
        case 0: // a few bytes overwritten
            for (int times = 1 + dice.bounded(4); times > 0 && !bytes.isEmpty(); --times)
                bytes[dice.bounded(int(bytes.size()))] = char(dice.bounded(256));
            break;
        case 1:
            bytes.truncate(anywhere(bytes));
            break;
        case 2:
            bytes.insert(anywhere(bytes), QByteArray(1 + dice.bounded(40), char(dice.bounded(256))));
            break;
        default: {
            const qsizetype from = anywhere(bytes);
            bytes.remove(from, 1 + dice.bounded(40));
        }
        }
        // Decoding alone stands inside the try, so a Failure while writing or reading back counts
        // against the test, not as a refusal.
        Table rows;
        try {
            rows = decodeExchangeTable(files);
        } catch (const Failure&) {
            continue;
        }
        ++read;
        bool altered = false;
        const ExchangeFiles again =
            encodeExchangeTable(rows, today, [&](const Record&, const Field&) { altered = true; });
        // Only names in ASCII are written; others are read, and never match a field of ours.
        const bool namesWritten = std::ranges::all_of(
            rows.schema(), [](const Field& field) { return field.name.toLatin1() == field.name.toUtf8(); });
        if (!altered && namesWritten) {
            const Table back = decodeExchangeTable(again);
            ASSERT_EQ(back.schema(), rows.schema()) << trial;
            ASSERT_TRUE(std::ranges::equal(back, rows)) << trial;
        }
    }
    // Without this, a decoder that refused nearly everything would pass.
    EXPECT_GT(read, 1000);
}

} // namespace
} // namespace semox
