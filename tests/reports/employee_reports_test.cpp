/*
 * Checks the lists and labels about employees, partly through their screens and partly by calling
 * the report rules directly. A test puts cards into the store with employ, sets conditions on a
 * screen and reads the resulting rows with printed, without looking at the layout. The rules are
 * called directly where many cases or exact positions on paper are needed. The expected strings
 * hold the chosen fields of a row, joined by a bar.
 */
#include "reports/rules/labels.h"
#include "reports/rules/partial_month.h"
#include "reports/rules/skills.h"
#include "runtime/output/report_run.h"
#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct EmployeeReports : testing::Test {
    EmployeeReports()
    {
        office.add("DEPT",
                   {{{"deptno", "A"}, {"deptname", "總務部"}}, {{"deptno", "B"}, {"deptname", "業務部"}}});
        office.add("JOBGRADE", {{{"jobno", "1"}, {"jobgrade", "一職等"}}});
    }

    // Starts from a blank card in department A and grade 1. The values given are set last and so
    // override these two, as a deptno of "" does.
    void employ(const char* code, const Assignments& values)
    {
        Record card = office.store().blank("SALES");
        office.store().insert("SALES",
                              card.set({{"salesno", code}, {"deptno", "A"}, {"jobno", "1"}}).set(values));
    }

    QStringList printed(const QStringList& fields = {"salesno"})
    {
        // Takes the first report of the open screen, with the conditions as they stand at that
        // moment.
        return listed(clerk.reports().at(0).rows, fields);
    }

    Office office;
    Clerk clerk;
};

TEST_F(EmployeeReports, StaffListFiltersAndOrdersByTheComputedSeniority)
{
    office.setFlag({1, 289}, "1");
    employ("E1", {{"deptno", "B"}, {"startdate", QDate(2023, 7, 1)}, {"birthdate", QDate(1990, 1, 1)}});
    employ("E2", {{"startdate", QDate(2020, 1, 1)}, {"npaytype", true}});
    employ("E3", {{"leftdate", QDate(2030, 1, 1)}, {"tyear", 4}});
    employ("E4", {{"deptno", ""}});

    clerk.open("psales");
    // By default E3, who has a leaving date, is missing even though it lies in 2030, while E2 with
    // npaytype set is listed. E4 has a blank department and is in none of the lists here.
    EXPECT_THAT(printed({"salesno", "deptname", "tyear", "otherdrvid", "tmonth"}),
                ElementsAre("E2|總務部|7|年|0", "E1|業務部|3|年|6"));
    clerk.choose("資料型態", "全部").choose("排序方式", "依年資").type("years.xbeginno", "3");
    // The order does not follow the number on the card: E3 has 4 stored but no starting date, and
    // comes before E1 with 3.
    EXPECT_THAT(printed(), ElementsAre("E3", "E1", "E2"));
    clerk.type("years.xendno", "7");
    EXPECT_THAT(printed(), ElementsAre("E1", "E2"));
    // 0700101 is 1 January 1981. E1, born in 1990, drops out; E2 has no birth date and stays.
    clerk.type("born.xendno", "0700101");
    EXPECT_THAT(printed(), ElementsAre("E2"));
}

TEST_F(EmployeeReports, ContactAndCommitteeListsTellLeaversByTheirLeavingDate)
{
    employ("E1", {{"enjchk", 1}, {"npaytype", true}});
    // Leaving today already counts as having left: E2 is off the committee's list and on that of
    // the leavers.
    employ("E2", {{"enjchk", 1}, {"leftdate", Office::today()}});
    employ("E3", {});
    clerk.open("psalsrv");
    EXPECT_THAT(printed({"salesno", "deptname", "jobgrade"}), ElementsAre("E1|總務部|一職等"));
    clerk.press("結束離開").open("psaltel").choose("資料型態", "離職員工");
    EXPECT_THAT(printed(), ElementsAre("E2"));
}

TEST_F(EmployeeReports, BirthdayListReadsOneDigitAsThatMonth)
{
    employ("E1", {{"birthdate", QDate(1990, 1, 20)}});
    employ("E2", {{"birthdate", QDate(1990, 12, 1)}});
    employ("E3", {{"birthdate", QDate(1990, 12, 1)}, {"npaytype", true}});
    employ("E4", {});
    clerk.open("pbirth").type("生日禮金", "600");
    // The month proposed is December. E3 has the same birthday but npaytype set, and is left out.
    // fam carries the age and salaryb the gift typed above.
    EXPECT_THAT(printed({"salesno", "fam", "salaryb"}), ElementsAre("E2|36|600"));
    clerk.type("生日月份", "1");
    // A 1 means January only, and does not match the 12 of E2.
    EXPECT_THAT(printed(), ElementsAre("E1"));
    clerk.key(Qt::Key_Backspace);
    // Without a month even E4, who has no birth date, is listed; E3 is still left out.
    EXPECT_THAT(printed(), ElementsAre("E1", "E2", "E4"));
}

TEST_F(EmployeeReports, SkillSearchTakesTheFirstGroupGivenAndMatchesItExactly)
{
    employ("E1",
           {{"edu", "國小"}, {"spec2", "會計"}, {"drvidbic", true}, {"langeng", true}, {"langche", true}});
    employ("E2", {{"edu", "國小以下"},
                  {"spec1", "會計稽核"},
                  {"drvidbic", true},
                  {"drvidcar", true},
                  {"langeng", true}});
    employ("E3", {{"edu", "五專"}});
    employ("E4", {});
    // Education comes before skill, skill before licences, licences before languages; later groups
    // are ignored. Skill 會計 does not match 會計稽核. Licences and languages must be the very set asked
    // for: E2 also has a car licence and E1 a second language, so each fails one search. E3, with
    // 五專, turns up under either education.
    const std::pair<reports::SkillConditions, QString> cases[] = {
        {{.education = {"國小以下"}, .skill = "會計"}, "E2 E3"},
        {{.education = {"其他"}}, "E3 E4"},
        {{.skill = "會計", .licences = {"汽車"}}, "E1"},
        {{.licences = {"機車"}, .languages = {"英語"}}, "E1"},
        {{.languages = {"英語"}}, "E2"},
    };
    for (auto [conditions, found] : cases) {
        // Everybody has grade 1, so this range excludes nobody.
        conditions.grades = {"1", "1"};
        EXPECT_EQ(listed(skillList(office.store(), conditions).rows, {"salesno"}).join(' '), found);
    }

    clerk.open("psalesd").tick("大學").tick("碩士");
    EXPECT_FALSE(clerk.field("英語").isEditable());
    // 英語 takes its tick now, but 大學 still decides: E2, whose only language is English, is not
    // found.
    clerk.tick("碩士", false).tick("英語");
    EXPECT_THAT(printed(), ElementsAre("E3"));
    // The ticks go to the report as values, those of groups that the search passes over included.
    const Values boxes = clerk.reports().at(0).values;
    for (const char* box : {"llEdu6", "llLangeng"})
        EXPECT_EQ(boxes.at(box), true) << box;
    for (const char* box : {"llEdu7", "llDrvidcar"})
        EXPECT_EQ(boxes.at(box), false) << box;
    // Nobody is in department B. An empty result gives a message and no report.
    EXPECT_THAT(clerk.type("部門", "B").reports(), IsEmpty());
    EXPECT_EQ(clerk.dismiss(), "無此查詢資料");
}

TEST_F(EmployeeReports, PartialMonthCountsOnlyDaysWithinThePeriodAndTheEmployment)
{
    const auto june = [](int day) { return QDate(2026, 6, day); };
    const QDate august(2026, 8, 20);
    // Days, pay and remark for June. First and last day count: the 5th to the 14th are 10 days. A
    // monthly 310 over 30 days gives 217 for 21 days; type 2 pays 310 a day, so 3,100. For type 3
    // a day is 15 × 7.5 = 112.5, rounded to 113 before it is taken 5 times. A full month from the
    // 1st is not listed.
    const std::pair<Assignments, QString> cases[] = {
        {{{"startdate", june(10)}}, "21|217|"},
        {{{"startdate", june(1)}}, ""},
        {{{"leftdate", june(3)}}, "3|31|"},
        {{{"startdate", june(5)}, {"leftdate", june(14)}, {"salarytype", 2}}, "10|3100|"},
        {{{"startdate", june(10)}, {"leftdate", august}, {"salarytype", 4}}, "21|0|"},
        {{{"startdate", june(26)}, {"salarytype", 3}, {"salaryb", 15}}, "5|565|"},
        {{{"startdate", june(20)}, {"leftdate", june(10)}}, "0|0|"},
        {{{"npedate", june(20)}}, "30|310|"},
        {{{"npaytype", true}, {"npbdate", june(11)}, {"npedate", june(20)}}, "10|103|留職停薪"},
        {{{"npaytype", true}, {"npbdate", june(11)}, {"startdate", june(9)}}, "2|21|留職停薪"},
        {{{"npaytype", true}, {"npedate", june(20)}}, "10|103|復職"},
        {{{"npaytype", true}, {"leftdate", june(2)}}, "2|21|請查明身份"},
        {{{"npaytype", true}, {"npbdate", june(11)}, {"leftdate", august}}, "0|0|請查明身份"},
    };
    for (const auto& [values, expected] : cases) {
        // The table is emptied for each case, so the update below, which has no condition, changes
        // E1 alone.
        office.store().from("SALES").remove();
        // The card has an edu of its own to show that the report uses that column for its remark:
        // 大學 appears in no result.
        employ("E1",
               {{"startdate", QDate(2020, 1, 1)}, {"salarytype", 1}, {"salaryb", 310}, {"edu", "大學"}});
        office.store().from("SALES").update(values);
        const Report report = reports::partialMonthList(office.store(), {{june(1), june(30)}, 30, 2, 7.5_d});
        EXPECT_EQ(listed(report.rows, {"people1", "allbon", "edu"}).join(' '), expected);
    }
}

TEST_F(EmployeeReports, PartialMonthWarnsOfAMissingBaseAndGoesOn)
{
    office.setFlag({1, 249, 2}, "");
    office.setFlag({2, 75, 5}, "8.00");
    employ("E1", {{"startdate", Office::today()}, {"salarytype", 1}, {"salaryb", 30000}});
    EXPECT_EQ(clerk.open("psalunm").press("螢幕預視").dismiss(), "請輸入換算天數,否則無法月薪換算日薪");
    // The warning does not stop the preview: another window is open after it, with no further
    // message.
    EXPECT_NE(clerk.showing(), "psalunm");
    EXPECT_EQ(clerk.message(), "");
}

TEST_F(EmployeeReports, LabelsFollowTheCopiesWindowAndLeaveTheCardsAlone)
{
    employ("E2", {{"add1", "舊址"}, {"leftdate", Office::today()}});
    employ("E1", {});
    clerk.open("plabelc").choose("紙張格式", "A4 標籤紙");
    const Report labels = clerk
                              .reports([&] {
                                  clerk.typeCell(0, "列印次數", "0")
                                      .typeCell(1, "列印次數", "2")
                                      .typeCell(1, "戶籍地址", "新址");
                                  clerk.typeCell(2, "員工代號", "x1").typeCell(3, "列印次數", "4");
                              })
                              .at(0);
    EXPECT_EQ(labels.layout, "lplabelc");
    EXPECT_THAT(listed(labels.rows, {"salesno", "add1"}), ElementsAre("E2|新址", "E2|新址", "X1|"));
    // The address and the copies were changed in the window only. The rows come in the order of
    // insertion, E2 first.
    EXPECT_THAT(office.stored("SALES", {"add1", "fam"}), ElementsAre("舊址|0", "|0"));
    EXPECT_EQ(clerk.press("螢幕預視").press("離開").showing(), "plabelc");
}

TEST_F(EmployeeReports, LabelsLieWhereThePaperHasThem)
{
    employ("E1", {{"add1", "戶籍"}, {"add2", "通訊"}});
    Table addressees = reports::addressees(office.store(), {"E1", "E1"});
    // fam holds the number of copies. Fifteen is one more than a sheet takes, so the A4 paper
    // needs a second page.
    addressees.setAll({{"fam", 15}});
    const auto pages = [&](reports::LabelPaper paper) {
        return pagesOf(labels(addressees, paper, reports::AddressKind::Mailing));
    };

    const report::Pages roll = pages(reports::LabelPaper::Continuous);
    // The roll has one label to a page, so 15 copies are 15 pages.
    EXPECT_EQ(roll.count(), 15);
    EXPECT_EQ(roll.paper().size, QSizeF(101, 38));
    // Mailing labels carry add2 and not add1.
    EXPECT_THAT(find(roll.at(0), "戶籍"), IsEmpty());

    const QPointF inLabel = find(roll.at(0), "通訊").at(0).topLeft();
    const auto onSheet = find(pages(reports::LabelPaper::A4).at(0), "通訊");
    ASSERT_EQ(onSheet.size(), 14u);
    EXPECT_EQ(onSheet.front().topLeft() - inLabel, QPointF(5, 18));
    // Fourteen labels lie in two columns 100 apart and seven rows of 38, so the last is six rows
    // below the first.
    EXPECT_EQ(onSheet.back().topLeft() - onSheet.front().topLeft(), QPointF(100, 6 * 38));
}

} // namespace
} // namespace semox
