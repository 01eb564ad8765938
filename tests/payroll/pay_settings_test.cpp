/*
 * Runs the screens for basic pay settings, pay items, pay structures and the pay item report, and
 * the report itself without its screen. Settings are compared as whole flag strings, items and
 * structures as stored rows, and the report both as rows and as laid-out pages. The fixture has
 * one item of each sign, A01 for + and B01 for -; addPaidEmployees adds staff and amounts for the
 * report tests.
 */
#include "payroll/rules/pay_item_report.h"
#include "runtime/output/report_run.h"
#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PaySettings : testing::Test {
    PaySettings()
    {
        office.add("SITEM", {{{"sitemno", "A01"}, {"itemtype", "+"}, {"itemname", "底薪"}},
                             {{"sitemno", "B01"}, {"itemtype", "-"}, {"itemname", "遲到"}}});
    }

    // E1 has A01 twice, and the report shows the later 2500. E2 has only A011, a longer code that
    // begins with A01. E3 has no item and is missing from the lists.
    void addPaidEmployees()
    {
        office.add("SALES", {{{"salesno", "E1"},
                              {"salarytype", 1},
                              {"salaryb", 123456789},
                              {"tyear", 9},
                              {"startdate", Office::today().addDays(-424)}},
                             {{"salesno", "E2"}},
                             {{"salesno", "E3"}}});
        office.add("SAITEM", {{{"salesno", "E1"}, {"sitemno", "A01"}, {"payprice", 1}},
                              {{"salesno", "E1"}, {"sitemno", "A01"}, {"payprice", 2500}},
                              {{"salesno", "E2"}, {"sitemno", "A011"}, {"payprice", 7}}});
    }

    Office office;
    Clerk clerk;
};

TEST_F(PaySettings, BasicSettingsWriteTheirOwnPositionsAndNoOthers)
{
    // Fills both strings with 7 from position 10 to the end, so that a write outside the screen's
    // own positions shows up as a lost 7.
    for (const int string : {1, 2})
        office.setFlag({string, 10, Flags::length - 9}, QString(Flags::length, '7'));
    Flags expected = session().flags();
    // The positions the screen owns are blanked before the three expected values are put, because
    // those lie within them: 314 in 290 to 361, 40 in 19 to 59, and 75 to 79 itself.
    for (const FlagPosition owned : {FlagPosition{1, 241, 6},
                                     {1, 249, 2},
                                     {1, 253, 8},
                                     {1, 290, 72},
                                     {1, 368, 15},
                                     {2, 10, 7},
                                     {2, 19, 41},
                                     {2, 75, 5},
                                     {2, 104, 15},
                                     {2, 139, 6},
                                     {2, 360, 6}})
        expected.put(owned, "");
    office.setFlag({2, 75, 5}, " 8.00");
    expected.put({2, 75, 5}, "7.50");
    expected.put({1, 314, 3}, "B01");
    expected.put({2, 40, 20}, "許功蓋");

    clerk.open("basemark").perform([&] {
        for (const auto& control : clerk.screen().controls())
            if (control->traits().flag)
                control->take(control->mask().field().empty());
    });
    // Each text changes on its way: 7.5 gains a second decimal, the name loses its leading blank,
    // and b01 becomes B01.
    clerk.type("[02]日薪換萛時薪基數為", "7.5").type("[06]負責人姓名", " 許功蓋").type("flag1_314", "b01\n");
    EXPECT_EQ(clerk.shown("flag1_314_name"), "遲到");
    EXPECT_EQ(clerk.press("確定").dismiss(), "基本計薪設定完成");
    EXPECT_EQ(clerk.showing(), "");

    session().reloadSettings();
    for (const int string : {1, 2})
        EXPECT_EQ(session().flags().string(string), expected.string(string));
}

TEST_F(PaySettings, ANewPayItemIsNumberedByItsPlaceAndTakesAFullWidthSign)
{
    // Enter accepts the proposed code; the row with index 2 is the third, hence 003. The price is
    // taken by the save although no Enter follows it.
    clerk.open("sitem")
        .press("修改")
        .clickCell(2, "項目代號")
        .keys("\n－\n罰款\n100")
        .press("存檔")
        .dismiss();
    EXPECT_THAT(
        listed(clerk.press("列印").reports().at(0).rows, {"sitemno", "itemtype", "itemname", "payprice"}),
        ElementsAre("003|-|罰款|100", "A01|+|底薪|0", "B01|-|遲到|0"));
}

TEST_F(PaySettings, ARowLeftWithItsProposedCodeIsNotStored)
{
    clerk.open("sitem").press("修改").clickCell(2, "項目代號").keys("\n\n罰款\n100\n");
    EXPECT_EQ(clerk.cell(3, "項目代號"), "004") << "Enter past the last cell proposes the next row";
    EXPECT_EQ(clerk.press("存檔").dismiss(), "存檔完畢!");
    // The row proposed as 004 has nothing typed in it, so the save passes over it.
    EXPECT_THAT(office.stored("SITEM", {"sitemno", "itemname"}),
                ElementsAre("A01|底薪", "B01|遲到", "003|罰款"));
    EXPECT_THAT(clerk.column("項目代號"), ElementsAre("003", "A01", "B01"));
}

TEST_F(PaySettings, AStructureTakesKnownItemsFromThePickerOfEachSide)
{
    office.setFlag({1, 394}, "S");
    office.add("PAYEX", {{{"tradeno", "A"}}});
    clerk.open("payex").press("新增").keys("職員\nX\n");
    EXPECT_EQ(clerk.dismiss(), "此資料不在檔內");
    // A typed code only has to exist, so noa1 takes B01. The picker of nob20 lists just the item
    // with a minus and leaves out A01.
    clerk.type("noa1", "B01\n").doubleClick(*clerk.field("nob20").editor());
    EXPECT_THAT(clerk.column("項目代號"), ElementsAre("B01"));
    clerk.pick("B01").press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("PAYEX", {"tradeno", "struname", "noa1", "nob20"}),
                ElementsAre("A|||", "S00001|職員|B01|B01"));

    EXPECT_EQ(clerk.press("瀏灠").press("離開").shown("序號"), "S00001");
    EXPECT_EQ(clerk.press("查詢").press("離開").shown("序號"), "A");
}

TEST_F(PaySettings, PayItemReportWarnsOfWrongCodesAndPrintsAllTheSame)
{
    addPaidEmployees();
    office.setFlag({1, 289}, "1");
    clerk.open("psaitem").type("1.科目一", "A01\n#03\n#02\n#09\n");
    EXPECT_EQ(clerk.dismiss(), "無此設定的科目代號");
    EXPECT_EQ(clerk.keys("a01\n").dismiss(), "無此科目代號");

    // Wrong codes still take a column: #09 and the lower-case a01 become the empty fourth and
    // fifth. The third shows service worked out from startdate, 1年2月, not the 9 in tyear.
    const Report report = clerk.reports().at(0);
    EXPECT_THAT(listed(report.rows, {"salesno", "sitem1", "sitem2", "sitem3", "sitem4", "sitem5"}),
                ElementsAre("E1|2500|月薪123456789|1年2月||", "E2||0|0年0月||"));
    EXPECT_EQ(report.values.at("lcS3name").text(), "年資");
}

TEST_F(PaySettings, PayItemReportHeadsTenColumnsWithWholeNamesOfTenCharacters)
{
    addPaidEmployees();
    const QString name = "伙食津貼加給補助金額";
    payroll::PayItemConditions conditions{.selection = {.employees = {"E1", "E3"}}};
    conditions.columns.fill({.code = "A01", .name = name});
    const Report report = payItemList(office.store(), session().flags(), Office::today(), conditions);
    const report::Page page = pagesOf(report).at(0);

    int headings = 0;
    // A heading broken over two lines would still have a line with the first two characters, and
    // that line would fail the comparison with the full name.
    for (const report::PlacedText& text : page.texts)
        for (const report::TextLine& line : text.lines)
            if (line.text.contains(name.left(2))) {
                EXPECT_EQ(line.text, name);
                EXPECT_EQ(text.size, 9);
                ++headings;
            }
    EXPECT_EQ(headings, 10);
    EXPECT_GT(page.size.width(), page.size.height());
}

TEST_F(PaySettings, TenFilledColumnsListOnlyTheHoldersOfTheirItems)
{
    addPaidEmployees();
    const auto holders = [&](const payroll::PayColumn& column) {
        payroll::PayItemConditions conditions{.selection = {.employees = {"E1", "E3"}}};
        conditions.columns.fill(column);
        return listed(payItemList(office.store(), session().flags(), Office::today(), conditions).rows,
                      {"salesno"});
    };
    // Unless it was picked, a code also brings in employees whose item merely starts with it, as
    // A011 does for E2. In these lists #01 finds nobody.
    EXPECT_THAT(holders({.code = "A01"}), ElementsAre("E1", "E2"));
    EXPECT_THAT(holders({.code = "A01", .picked = true}), ElementsAre("E1"));
    EXPECT_THAT(holders({.code = "#01"}), IsEmpty());
}

} // namespace
} // namespace semox
