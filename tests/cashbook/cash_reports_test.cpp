/*
 * Checks amounts written in capital numerals and the cash reports drawn from one small book of
 * four vouchers. The fixture saves its vouchers through saveVoucher, so the reports read what the
 * rules have stored. Some tests call the report functions directly, others open the screens
 * through a Clerk, after setting the flags they need. Nearly every expected figure is a sum over
 * the same few lines, so changing one amount in the fixture changes several tests.
 */
#include "cashbook/rules/capital_numerals.h"
#include "cashbook/rules/cash_reports.h"
#include "support/clerk.h"

namespace semox::cashbook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

// The amount is rounded before it is written: 1234.5 reads as 1235, and 99999999.5 carries over
// into the next unit, 壹億. The sign survives rounding, so -0.4 is still marked negative with no
// digits left. Gaps get no zero word, as 10010 shows.
TEST(CapitalNumerals, WriteWholeUnitsWithoutZeros)
{
    const std::vector<std::pair<Decimal, QString>> cases{{0, "圓整"},
                                                         {10, "壹拾圓整"},
                                                         {1005, "壹仟伍圓整"},
                                                         {10010, "壹萬壹拾圓整"},
                                                         {20000000, "貳仟萬圓整"},
                                                         {12345678, "壹仟貳佰參拾肆萬伍仟陸佰柒拾捌圓整"},
                                                         {1234.5_d, "壹仟貳佰參拾伍圓整"},
                                                         {-0.4_d, "＜負＞圓整"},
                                                         {99999999.5_d, "壹億圓整"},
                                                         {1200000009, "壹拾貳億玖圓整"}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(capprice(amount), words);
}

struct CashReports : testing::Test {
    // The data holds its edge cases on purpose: account B is listed twice under different names,
    // AA is booked but not listed, and E2 has no name.
    CashReports()
    {
        office.add("COSTI", {{{"itemno", "A"}, {"itemname", "收入"}},
                             {{"itemno", "B"}, {"itemname", "補助"}},
                             {{"itemno", "B"}, {"itemname", "重複"}}});
        office.add("SALES", {{{"salesno", "E1"}, {"salesname", "王一"}}, {{"salesno", "E2"}}});
        book("V1", {2025, 12, 31}, VoucherKind::Income, {{{"itemno", "A"}, {"tprice", 1000}}});
        // Booked before V2 although dated later, so a report that kept the order of booking would
        // fail.
        book("V4", {2026, 3, 2}, VoucherKind::Income,
             {{{"itemno", "A"}, {"tprice", 0.30_d}}, {{"itemno", "AA"}, {"tprice", 30}}});
        book("V2", {2026, 1, 5}, VoucherKind::Income, {{{"itemno", "A"}, {"tprice", 100.40_d}}});
        // Lines of 50, 20 and 5, together 75. The last has neither employee nor recipient.
        book("V3", {2026, 1, 5}, VoucherKind::Expense,
             {{{"itemno", "B"}, {"tprice", 50}, {"salesno", "E1"}, {"gname", "乙"}},
              {{"itemno", "B"}, {"tprice", 20}, {"salesno", "E2"}, {"gname", "乙"}},
              {{"itemno", "B"}, {"tprice", 5}}});
    }

    void book(const char* number, QDate date, VoucherKind kind, const std::vector<Assignments>& lines)
    {
        Document voucher(catalogue(), voucherShape);
        voucher.header().set({{"tradeno", number}, {"datadate", date}, {"ttype", int(kind)}});
        for (const Assignments& line : lines)
            voucher.lines().append(line);
        // The lines are numbered once all are appended, and before the voucher is saved.
        voucher.lines().renumber();
        saveVoucher(office.store(), voucher, 0);
    }

    Office office;
    // V1 of 2025-12-31 lies just outside, so it can appear only as the balance brought forward.
    const Period year{{2026, 1, 1}, {2026, 12, 31}};
    const CodeRange all{"A", "B"};
};

TEST_F(CashReports, BalancesStartFromWhatCameBeforeAndKeepTheirFractions)
{
    const QStringList fields{"datadate", "tpricea", "tpriceb", "presum"};
    // Balances are rounded for showing but carried on exactly. 1100.4 shows as 1100, and less 75
    // it is 1025.4, shown as 1025; adding 0.3 gives 1025.7, shown as 1026. Carrying the rounded
    // 1025 would show 1025 again.
    EXPECT_THAT(listed(journal(office.store(), year, 0).rows, fields),
                ElementsAre("2025-12-31|0|0|1000", "2026-01-05|100.4|0|1100", "2026-01-05|0|50|1050",
                            "2026-01-05|0|20|1030", "2026-01-05|0|5|1025", "2026-03-02|0.3|0|1026",
                            "2026-03-02|30|0|1056"));
    EXPECT_THAT(listed(dailyTotals(office.store(), year, session().flags()).rows, fields),
                ElementsAre("2025-12-31|0|0|1000", "2026-01-05|100.4|75|1025", "2026-03-02|30.3|0|1056"));
    // A period without vouchers gives no rows at all, not even the balance brought forward.
    EXPECT_TRUE(journal(office.store(), {{2026, 6, 1}, year.to}, 0).rows.empty());
}

TEST_F(CashReports, AccountsAreTotalledOnceAlthoughTheirCodeRepeats)
{
    // B has 75 and not 150, although its code is listed twice, and it takes the first of its
    // names. AA appears with an empty name. The running result is 100.7, then 130.7, then 55.7.
    EXPECT_THAT(listed(resultStatement(office.store(), {year, all}).rows,
                       {"itemno", "itemname", "tpricea", "tpriceb", "presum"}),
                ElementsAre("A|收入|100.7|0|100.7", "AA||30|0|130.7", "B|補助|0|75|55.7"));
    EXPECT_THAT(
        listed(accountLines(office.store(), {year, all, "E1"}).rows, {"tradeno", "itemname", "salesname"}),
        ElementsAre("V3|補助|王一"));
    // Year 115 in the Roc format is 2026, so the 1000 of December 2025 stays out and DEC is 0. B
    // is listed although it had no income.
    EXPECT_THAT(
        listed(monthlyAnalysis(office.store(), VoucherKind::Income, 115, DateFormat::Roc, all, {}).rows,
               {"itemno", "JAN", "MAR", "DEC"}),
        ElementsAre("A|100.4|0.3|0", "AA|0|30|0", "B|0|0|0"));
    // Of the three lines on B only the 20 of E2 counts.
    EXPECT_THAT(
        listed(
            monthlyAnalysis(office.store(), VoucherKind::Expense, 2026, DateFormat::DayFirst, all, "E2").rows,
            {"itemno", "JAN"}),
        ElementsAre("B|20"));
}

TEST_F(CashReports, ScreensOpenOnTheWholeBookAndKeepTheirDecimalsToThemselves)
{
    office.setFlag({1, 252}, "2");
    Clerk clerk;
    const Report totals = clerk.open("pcash").reports().at(0);
    // No dates are typed, so the whole book counts: 1000 + 100.40 + 0.30 makes 1100.7 for A.
    EXPECT_THAT(listed(totals.rows, {"itemno", "tpricea", "ttype"}),
                ElementsAre("A|1100.7|1", "AA|30|1", "B|0|2"));
    // The report carries its 2 decimals among its own values, while the session's setting for
    // amounts stays at 0.
    EXPECT_EQ(totals.values.at("camodec"), 2);
    EXPECT_EQ(session().flags().amountDecimals(), 0);

    EXPECT_THAT(clerk.open("pdcash").type("傳票日期從", "115.2.1").reports(), IsEmpty());
    EXPECT_EQ(clerk.dismiss(), "無此資料");
}

TEST_F(CashReports, TheDailyTotalsGiveTheirLayoutTheDecimalsOfQuantitiesPricesAndAmounts)
{
    // Four different values, so a layout that took its decimals from the wrong flag would show it.
    // pcashlist below has to give the 4.
    office.setFlag({1, 252}, "4");
    office.setFlag({1, 264}, "1");
    office.setFlag({1, 265}, "3");
    office.setFlag({1, 266}, "2");
    Clerk clerk;
    EXPECT_THAT(
        clerk.open("pcashdd").reports().at(0).values,
        IsSupersetOf({Pair("cqtydec", Value(1)), Pair("cpridec", Value(3)), Pair("camodec", Value(2))}));
    EXPECT_EQ(clerk.open("pcashlist").reports().at(0).values.at("camodec"), 4);
}

TEST_F(CashReports, AnExpenseVoucherPrintsAFormForEachRecipient)
{
    office.logIn({{{8, 2}, Rights("1111110111")}});
    Clerk clerk;
    // The vouchers are stepped through by number, so two steps from V1 reach V3, the one with
    // several recipients.
    clerk.open("cash").press("下筆").press("下筆").press("列印");
    EXPECT_FALSE(clerk.sees("程式調整")) << "the opener's user may not adjust";
    // Asks the clerk for the reports anew on each call, so it follows the conditions changed in
    // between. Each form becomes its recipient, its amount in words and its number of rows.
    const auto words = [&] {
        QStringList forms;
        for (const Report& form : clerk.reports())
            forms << QString("%1 %2 %3")
                         .arg(form.values.at("lcGname").text(), form.values.at("cPrice").text())
                         .arg(form.rows.size());
        return forms;
    };
    // The line without a recipient gets a form of its own, and 乙 gets 50 + 20. Both forms have 5
    // rows, though they hold one and two lines.
    EXPECT_THAT(words(), ElementsAre(" 伍圓整 5", "乙 柒拾圓整 5"));
    clerk.tick("合併列印");
    // Merged, the three lines make one form of 75 without a recipient.
    EXPECT_THAT(words(), ElementsAre(" 柒拾伍圓整 5"));
    clerk.type("員工代號從", "E2");
    // The merge is still ticked, so the 20 of E2 also comes without a recipient.
    EXPECT_THAT(words(), ElementsAre(" 貳拾圓整 5"));
}

} // namespace
} // namespace semox::cashbook
