/*
 * Checks the values in memory on which the store builds. A Field brings a value into its kind and
 * width or throws, a Schema finds fields by name, and a Table applies both to its rows. Sorting,
 * grouping and totals use the comparison that Value defines, so texts come in Big5 order here too.
 */
#include "platform/values/table.h"
#include "support/printers.h"

namespace semox {
namespace {

// The width counts whole digits, and the value is rounded before it is checked: 99999.994 becomes
// 99999.99 and fits, 99999.995 becomes 100000.00 and does not. A minus sign takes a place, so
// three hold -99 but not -100. With four decimals, 14 whole digits remain of the 18 a Decimal
// holds.
TEST(Field, TakesANumberWhoseWholePartAndSignFit)
{
    const struct {
        Field field;
        Decimal fitting, tooLarge;
    } cases[] = {
        {Field::number("n", 5, 2), 99999.994_d, 99999.995_d},
        {Field::number("n", 3), -99, -100},
        {Field::number("n", 20), 999999999999999999, 1000000000000000000},
        {Field::number("n", Field::unlimited, 4), 99999999999999, 100000000000000},
        {Field::integer("n"), -2147483648, 2147483648},
    };
    for (const auto& [field, fitting, tooLarge] : cases) {
        EXPECT_NO_THROW(field.conform(fitting));
        EXPECT_THROW(field.conform(tooLarge), Failure);
    }
}

TEST(Field, ConformsWhatItCanAndRefusesTheRest)
{
    // Five columns end in the middle of 王, which is dropped whole; the blanks then left at the end
    // go too, while leading ones stay.
    EXPECT_EQ(Field::text("t", 5).conform("AB  王").text(), "AB");
    EXPECT_EQ(Field::text("t", 5).conform(" 王小明").text(), " 王小");
    EXPECT_EQ(Field::number("n", 9, 1).conform("1,200.25"), Value(1200.3_d));
    EXPECT_EQ(Field::date("d").conform("2026-02-03"), Value(QDate(2026, 2, 3)));
    EXPECT_EQ(Field::date("d").conform(Value()), Value(QDate()));
    EXPECT_EQ(Field::logical("l").conform("F"), Value(false));

    EXPECT_THROW(Field::number("n").conform("12ab"), Failure);
    EXPECT_THROW(Field::number("n").conform(QDate(2026, 2, 3)), Failure);
    EXPECT_THROW(Field::date("d").conform("明天"), Failure);
    EXPECT_THROW(Field::date("d").conform(QDate(10000, 1, 1)), Failure);
    EXPECT_THROW(Field::text("t").conform(Value(QByteArray("png"))), Failure);
}

TEST(Value, ComparesWithinItsKind)
{
    EXPECT_EQ(Value("A  "), Value("A"));
    // Values of different kinds are unequal, even where their texts or numbers look the same.
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(true), Value(1));
    EXPECT_LT(Value(QDate()), Value(QDate(1, 1, 1)));
    EXPECT_LT(Value("乙"), Value("丁"));
}

TEST(Schema, FindsNamesInAnyCaseAndEncoding)
{
    const Schema schema{Field::text("SalesNo"), Field::text("姓名")};
    EXPECT_EQ(schema.find("SALESNO"), 0);
    EXPECT_EQ(schema.find(QString("salesno")), 0);
    EXPECT_EQ(schema.find("姓名"), 1);
    EXPECT_EQ(schema.find(u"姓名"), 1);
    EXPECT_FALSE(Schema().has("salesno"));
    // Where find gives no result, indexOf throws. The beginning of a name is not enough for a
    // match.
    EXPECT_THROW(schema.indexOf("sales"), Failure);
}

// 丁 comes first here but after 乙 in Big5, so results in key order differ from the order of the
// rows.
Table payouts()
{
    Table table({Field::text("dept", 4), Field::text("name", 6), Field::number("amount", 3)});
    table.append({{"dept", "丁"}, {"name", "a"}, {"amount", 900}});
    table.append({{"dept", "乙"}, {"name", "b"}, {"amount", 5}});
    table.append({{"dept", "丁"}, {"name", "c"}, {"amount", 800}});
    return table;
}

TEST(Table, SortsGroupsAndTotalsInKeyOrder)
{
    Table table = payouts();
    const std::vector<Table> groups = table.groups({"dept"});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[1].back().text("name"), "c");

    const Table totals = table.totals({"dept"}, {"amount"});
    ASSERT_EQ(totals.size(), 2);
    // A field that is not summed keeps the value of the group's first row. The sum of 900 and 800
    // exceeds the three digits of amount, and the total must still hold it.
    EXPECT_THAT(totals[1].values(), testing::ElementsAre("丁", "a", 1700));
    // Of several rows with the same key the index gives the first.
    EXPECT_EQ(table.indexBy("dept").value("丁").text("name"), "a");

    table.sortBy({"dept"});
    EXPECT_EQ(table.find("name", "b"), 0);
    // Sorting keeps rows with equal keys in their order: b, then a, then c.
    EXPECT_EQ(table.find("name", "c"), 2);
}

TEST(Table, AddsRowsAndFieldsThatConform)
{
    Table table = payouts();
    // Four digits do not fit, and the refused row must not stay behind half filled.
    EXPECT_THROW(table.append({{"amount", 1000}}), Failure);
    EXPECT_EQ(table.size(), 3);

    table.addField(Field::amount("twice"), [](const Record& row) { return row.number("amount") * 2; });
    // 1800 + 10 + 1600.
    EXPECT_EQ(table.sum("twice"), 3410);
    EXPECT_THROW(table.addField(Field::text("NAME")), Failure);

    const Record other({Field::text("other"), Field::text("dept")}, {"x", "人事室"}, 7);
    // Fields are matched by name and conformed anew: "other" has no counterpart, 人事室 is cut to
    // four columns, and the rest stay empty. The id is not taken over, as the copy is a new row.
    const Record& copy = table.appendCopy(other);
    EXPECT_THAT(copy.values(), testing::ElementsAre("人事", "", 0, 0));
    EXPECT_EQ(copy.id(), 0);
}

} // namespace
} // namespace semox
