#include "committee.h"
#include "subsidy/rules/period_lists.h"
#include "subsidy/rules/statistics.h"
#include "support/clerk.h"

namespace semox::subsidy {
namespace {

struct PeriodReports : Committee {
    // Every code and level name is on file twice, and the lines are not stored in date order.
    PeriodReports()
    {
        office.add("SEITEM", {{{"seitemno", "S1"}, {"seitname", "重複"}}});
        office.add("SALES", {{{"salesno", "E1"}, {"salesname", "重複"}}});
        office.add("MDEPT", {{{"mdeptno", "U1"}, {"mdeptname", "重複"}}});
        office.add("SCHD", {{{"sno", "4"}, {"schname", "大學"}},
                            {{"sno", "1"}, {"schname", "國小"}},
                            {{"sno", "2"}, {"schname", "國小"}},
                            {{"sno", "3"}, {"schname", "國中"}}});
        store().from("SEAPITEM").remove();
        addLine({2026, 1, 9}, "E1", "S1", "U1", "國小", 1, 1);
        addLine({2025, 12, 1}, "E1", "S1", "U2", "國中", 2, 1);
        addLine({2026, 1, 5}, "E2", "S1", "U1", "大學", 4, 0);
        addLine({2026, 1, 2}, "E1", "S9", "U1", "", 8, 9);
        addLine({2026, 1, 9}, "E2", "S1", "", "國小", 16, 0);
        addLine({2026, 1, 10}, "E1", "S1", "U1", "國小", 32, 0);
    }

    // As an application, a payout and an allocation line.
    void addLine(QDate date, const char* employee, const char* item, const char* unit, const char* level,
                 int amount, int paid)
    {
        Record line = store().blank("SEAPITEM");
        line.set({{"tradedate", date},
                  {"salesno", employee},
                  {"seitemno", item},
                  {"mdeptno", unit},
                  {"sdskind", level},
                  {"saleprice", amount},
                  {"tpay", paid}});
        store().insert("SEAPITEM", line);
        store().insert("SEBITEM", line);
        if (paid)
            store().insert("SEPITEM", line.set("saleprice", paid));
    }

    static QString amounts(const Report& report) { return listed(report.rows, {"saleprice"}).join(' '); }

    const LineSelection anyUnit{{{2025, 12, 1}, {2026, 1, 9}}, {"E1", "E3"}, CodeRange{"S1", "S9"}};
    const LineSelection anyItem{anyUnit.period, anyUnit.employees, {}, CodeRange{"U1", "U2"}};
};

TEST_F(PeriodReports, ListLinesInEachOrder)
{
    office.setFlag({1, 31}, "1");
    const struct {
        ListOrder order;
        const char* applied;
        const char* allocated;
    } cases[] = {{ListOrder::Date, "2 8 4 1 16", "2 8 4 1"},
                 {ListOrder::EmployeeAndDate, "2 8 1 4 16", "2 8 1 4"},
                 {ListOrder::SubjectAndDate, "2 4 1 16 8", "8 4 1 2"},
                 {ListOrder::EmployeeAndSubject, "2 1 8 4 16", "8 1 4 2"}};
    for (const auto& [order, applied, allocated] : cases) {
        EXPECT_EQ(amounts(applicationList(store(), anyUnit, {}, order, false)), applied);
        EXPECT_EQ(amounts(allocationList(store(), anyItem, order)), allocated);
    }
    EXPECT_EQ(amounts(applicationList(store(), anyUnit, {}, ListOrder::Date, true)), "2 4 16");
    EXPECT_THAT(listed(payoutList(store(), anyUnit, "U1", ListOrder::Date).rows,
                       {"saleprice", "salesname", "seitname", "mdeptname"}),
                ElementsAre("9|王一|提撥|總公司", "1|王一|獎學金|總公司"));
    EXPECT_THROW(payoutList(store(), {anyUnit.period, {"E1", ""}}, {}, ListOrder::Date), Refusal);
}

TEST_F(PeriodReports, TotalEachGroupOnItsEarliestLine)
{
    EXPECT_THAT(listed(subsidyTotals(store(), anyItem).rows,
                       {"salesname", "seitname", "mdeptname", "tradedate", "saleprice", "tpay"}),
                ElementsAre("王一|獎學金|新竹廠|2025-12-01|3|2", "王一|提撥|總公司|2026-01-02|8|9",
                            "林二|獎學金|總公司|2026-01-05|4|0"));
    EXPECT_THAT(listed(allocationTotals(store(), anyItem).rows, {"mdeptno", "salesno", "saleprice"}),
                ElementsAre("U1|E1|9", "U1|E2|4", "U2|E1|2"));
}

TEST_F(PeriodReports, CountALineUnderOneSchoolLevel)
{
    const QStringList fields{"mdeptno", "salesno", "a1", "a2", "a3", "a4", "gmark"};
    const Report applied = schoolLevelTotals(store(), anyItem, false);
    EXPECT_THAT(listed(applied.rows, fields),
                ElementsAre("U1|E1|1|0|0|8|", "U1|E2|0|0|0|4|", "U2|E1|0|0|2|0|a"));
    EXPECT_EQ(applied.values.at("cCname3").text() + applied.values.at("cCname4").text(), "國中其它");
    EXPECT_THAT(listed(schoolLevelTotals(store(), anyItem, true).rows, fields),
                ElementsAre("U1|E1|1|0|0|9|", "U2|E1|0|0|1|0|a"));
}

TEST_F(PeriodReports, TotalOneItemByUnitFromEitherSource)
{
    Clerk clerk;
    EXPECT_THAT(clerk.open("ptotapym").reports(), IsEmpty());
    EXPECT_EQ(clerk.dismiss(), "科目代號未輸入,請檢查");

    clerk.type("統計期間 從", "1140101").type("單位代號 從", "\t").type("科目代號", "S1\t");
    EXPECT_EQ(clerk.shown("報表名稱"), "獎學金名冊");
    const Report applied = clerk.type("報表名稱", "自訂\t").reports().at(0);
    EXPECT_EQ(applied.values.at("lcSerptname"), "自訂");
    EXPECT_THAT(listed(applied.rows, {"mdeptname", "mqty", "saleprice"}),
                ElementsAre("|1|16", "總公司|3|37", "新竹廠|1|2"));
    EXPECT_EQ(amounts(clerk.choose("資料來源", "發放").reports().at(0)), "1 1");
}

} // namespace
} // namespace semox::subsidy
