/*
 * Fixes what Statutory and the seniority functions give for a small set of pay tables. Each
 * StatutoryAmounts test starts with setUpPay filling its own Office, then asks for amounts, in
 * places changing a flag or row and asking again. priced() turns a priced list into one string, so
 * that items, amounts and their order are compared together. The seniority tests need no Office;
 * they pass dates or flags straight in.
 */
#include "masters/rules/seniority.h"
#include "masters/rules/statutory.h"
#include "pay_tables.h"

namespace semox::masters {
namespace {

using testing::ElementsAre;

struct StatutoryAmounts : testing::Test {
    StatutoryAmounts() { setUpPay(office); }

    // Built anew at each call from the store and the session's flags, so a test can change a
    // setting between two expectations.
    Statutory rules() const { return {office.store(), session().flags()}; }

    QString priced(const QString& items, Pricing pricing, const Assignments& pay = {}) const
    {
        Record employee = office.store().blank("SALES");
        // pay is set last, so a test's assignments win over these defaults.
        employee.set({{"salaryb", 30000}, {"retlabor", 30000}, {"kindno", "K1"}, {"jobno", "G1"}}).set(pay);
        QStringList lines;
        for (const PricedItem& item : rules().price(employee, items.split(' '), pricing))
            lines << item.sitemno + "=" + item.payprice.toString();
        return lines.join(' ');
    }

    Office office;
};

TEST_F(StatutoryAmounts, ProposeTheGradeThatReachesTheSalary)
{
    const auto proposed = [&](int salary) {
        const Grades grades = rules().proposedGrades(salary);
        return std::vector{grades.laboinsu, grades.healinsu, grades.retlabor};
    };
    // A salary takes the lowest grade that reaches it, so 30001 moves from 30000 to 40000. One
    // above the table takes the highest grade, as 99000 does.
    EXPECT_THAT(proposed(0), ElementsAre(0, 0, 0));
    EXPECT_THAT(proposed(30000), ElementsAre(30000, 31000, 32000));
    EXPECT_THAT(proposed(30001), ElementsAre(40000, 31000, 32000));
    EXPECT_THAT(proposed(99000), ElementsAre(40000, 50000, 33000));
}

TEST_F(StatutoryAmounts, PremiumsNeedAnExactGradeAndAColumnForTheDependants)
{
    EXPECT_EQ(rules().labourPremium(30000), 720);
    EXPECT_EQ(rules().labourPremium(30001), 0);
    EXPECT_EQ(rules().healthPremium(31000, 6), 0);
    office.setFlag({2, 80}, "3");
    EXPECT_EQ(rules().healthPremium(31000, 6), 1920);
}

TEST_F(StatutoryAmounts, TheLastBandTakesWhatLiesAboveItAndAGapTakesNothing)
{
    EXPECT_EQ(rules().withheldTax(40000, 0), 300);
    EXPECT_EQ(rules().withheldTax(45000, 0), 0);
    EXPECT_EQ(rules().withheldTax(70000, 7), 70); // band "9" sorts after "10"
    EXPECT_EQ(rules().withheldTax(70000, 12), 0);
    EXPECT_EQ(rules().pension(500), 50);
    EXPECT_EQ(rules().pension(1000), 0);
    EXPECT_EQ(rules().pension(90000), 1920);

    office.store().from("STERM").equal("sitemno", "203").update({{"setupmk", true}});
    office.store().from("STERM").equal("sitemno", "204").remove();
    EXPECT_EQ(rules().withheldTax(40000, 0), 0);
    EXPECT_EQ(rules().pension(500), 0);
}

TEST_F(StatutoryAmounts, TheCardAndTheTransferPriceAStructureEachInItsWay)
{
    office.setFlag({2, 371}, "1");
    const QString items = "101X 111 112 203A 204 205";
    // 101X is priced like 101. The last entry is not asked for: it is added to offset the pension
    // under 204, here -1920 against 1920.
    EXPECT_EQ(priced(items, Pricing::Card, {{"allbon", 500}}),
              "101X=30000 111=0 112=3000 203A=0 204=1920 205=0 205=-1920");
    EXPECT_EQ(priced(items, Pricing::Transfer, {{"allbon", 500}, {"allpre", true}, {"oldmk", 1}}),
              "101X=30000 111=500 112=3000 203A=300 204=800 205=0 205=-800");
    EXPECT_EQ(priced("204", Pricing::Card, {{"oldmk", 1}}), "204=0");

    office.setFlag({2, 121}, "1");
    office.add(
        "JOBSITEM",
        {{{"tradeno", "2"}, {"sitemno", "101"}, {"kindno", "K1"}, {"jobno", "G1"}, {"amount", 1}},
         {{"tradeno", "1"}, {"sitemno", "101"}, {"kindno", "K1"}, {"jobno", "G1"}, {"amount", 99.5_d}}});
    EXPECT_EQ(priced("101 112", Pricing::Card), "101=100 112=0");
    EXPECT_EQ(priced("101 112", Pricing::Transfer), "101=30000 112=3000");
}

TEST_F(StatutoryAmounts, AnUnsetRoleAddsNoItem)
{
    office.setFlag({2, 371}, "1");
    for (const char* unset : {"", "000"}) {
        office.setFlag(slotOf(PayRole::PensionCompensation), unset);
        EXPECT_EQ(priced("204", Pricing::Transfer), "204=1920");
    }
    // The role still holds "000" from the last pass; once SITEM has that code, it counts as a real
    // item.
    office.add("SITEM", {{{"sitemno", "000"}}});
    EXPECT_EQ(priced("204", Pricing::Transfer), "204=1920 000=-1920");
}

TEST(Seniority, CountsALastMonthFromItsHalfAndABegunFirstMonthNever)
{
    // Half of the last month depends on its length: 15 June counts (15 of 30), 15 May does not (15
    // of 31). From 10 March 2025 to 20 May 2026 there are 13 whole months from April on, plus May,
    // so 14.
    const struct {
        QDate begin, end;
        int months;
    } cases[] = {
        {{2025, 5, 1}, {2025, 5, 15}, 0},
        {{2025, 5, 1}, {2025, 5, 16}, 1},
        {{2025, 5, 20}, {2025, 5, 31}, 0},
        {{2025, 5, 20}, {2025, 6, 15}, 1},
        {{2025, 3, 10}, {2026, 5, 20}, 14},
        {{2025, 1, 1}, {2026, 12, 31}, 24},
        {{2025, 5, 1}, {2024, 1, 20}, 0},
        {{}, {2025, 5, 1}, 0},
        {{2025, 5, 1}, {}, 0},
    };
    for (const auto& [begin, end, months] : cases)
        EXPECT_EQ(getcalynew(begin, end), (YearsAndMonths{months / 12, months % 12})) << months;
}

TEST(Seniority, FromDaysFollowsTheInstallationsYearAndMonth)
{
    Flags flags;
    flags.put({1, 399, 2}, "30");
    EXPECT_EQ(getcaly(800, Options(flags)), YearsAndMonths());
    // Without a year length the result is zero. With 365 and 30, 800 days are 2 years and 70 days,
    // and those are 2 months with 10 days dropped.
    flags.put({1, 396, 3}, "365");
    EXPECT_EQ(getcaly(800, Options(flags)), (YearsAndMonths{2, 2}));
}

} // namespace
} // namespace semox::masters
