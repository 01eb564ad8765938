/*
 * Works through the department structure, the certificates of an employee and the printed
 * certificate list. Rows are seeded through the office, entered or queried by the clerk, and
 * checked in the store or in the rows of the report.
 */
#include "support/clerk.h"

namespace semox {
namespace {

using testing::ElementsAre;

struct Registers : testing::Test {
    Registers() { office.setFlag({1, 113}, "1"); }

    Office office;
    Clerk clerk;
};

TEST_F(Registers, AStructureListsOnlyLowerDepartmentsInTheOrderOfTheirNumbers)
{
    office.add("DEPT", {{{"deptno", "B0"}, {"deptname", "管理部"}, {"deptleve", 2}},
                        {{"deptno", "B1"}, {"deptname", "財務課"}, {"deptleve", 3}},
                        {{"deptno", "C1"}, {"deptname", "外銷課"}, {"deptleve", 3}}});
    clerk.open("deptorg").press("新增").keys("B0\n");
    EXPECT_EQ(clerk.shown("組織名稱"), "管理部");
    // A department cannot stand below itself. The pick list for B therefore offers B1 but not B0,
    // which has the same level as the head.
    EXPECT_EQ(clerk.typeCell(0, "部門代號", "B0\n").dismiss(), "無此部門代號，請重新輸入");
    EXPECT_THAT(clerk.typeCell(0, "部門代號", "B").key(Qt::Key_F2).column("部門代號"), ElementsAre("B1"));
    // B1 is given number 5 and so moves behind C1. On saving, the lines are renumbered 1 and 2 in
    // that order.
    clerk.pick("B1").typeCell(1, "部門代號", "C1").typeCell(0, "項次", "5").press("存檔");
    EXPECT_THAT(
        listed(clerk.press("列印").reports().at(0).rows, {"orgname", "datadate", "line_no", "deptname"}),
        ElementsAre("管理部|2026-12-26|1|外銷課", "管理部|2026-12-26|2|財務課"));
    EXPECT_EQ(clerk.press("結束離開").press("新增").keys("B0\n").dismiss(), "此編號已存在檔內");
}

TEST_F(Registers, CertificatesAreSavedAndDeletedWhileTheEmployeeStays)
{
    office.add("SALES", {{{"salesno", "A1"}}, {{"salesno", "A2"}, {"leftmark", 1}}});
    office.add("LICTYPE", {{{"licno", "L1"}}});
    office.add("LICITEM", {{{"salesno", "A2"}, {"licno", "L1"}}});
    EXPECT_FALSE(clerk.open("saleslic").sees("新增"));
    // The second line has a certificate number but no certificate code, so it is not stored. The
    // name typed here is written to the employee's own record.
    clerk.press("修改")
        .type("中文姓名", "王")
        .typeCell(0, "証照代號", "L1")
        .typeCell(1, "証照証號", "9")
        .press("存檔");
    EXPECT_THAT(office.stored("LICITEM", {"salesno", "licno"}), ElementsAre("A2|L1", "A1|L1"));

    // The delete takes only the certificates of A1: the employee remains, and so does the
    // certificate of A2.
    clerk.press("刪除").answer(Answer::Yes);
    EXPECT_EQ(clerk.shown("員工代號"), "A1");
    EXPECT_THAT(office.stored("LICITEM", {"salesno"}), ElementsAre("A2"));
    EXPECT_THAT(office.stored("SALES", {"salesname"}), ElementsAre("王", ""));
    EXPECT_THAT(clerk.press("瀏灠").pick("A2").column("証照代號"), ElementsAre("L1"));
}

TEST_F(Registers, TheCertificateListTakesOneTypeOfEmployeesOnFile)
{
    office.add("DEPT", {{{"deptno", "B"}}});
    office.add(
        "SALES",
        {{{"salesno", "A1"}, {"deptno", "B"}}, {{"salesno", "A3"}}, {{"salesno", "A4"}, {"deptno", "C"}}});
    office.add("LICTYPE", {{{"licno", "L1"}}});
    // A2 is not in SALES and A4 belongs to a department that is not in DEPT, so both are left out.
    // A3 has no department at all and is listed.
    for (const char* holder : {"A1", "A2", "A3", "A4"})
        office.add("LICITEM",
                   {{{"salesno", holder}, {"licno", "L1"}}, {{"salesno", holder}, {"licno", "L2"}}});
    EXPECT_EQ(clerk.open("psallic").press("螢幕預視").dismiss(), "請輸入証照代號");
    // Runs the report anew on each call, so it follows the sort order chosen last. By default the
    // empty department of A3 comes before B.
    const auto holders = [&] { return listed(clerk.reports().at(0).rows, {"salesno"}); };
    clerk.type("証照代號", "L1");
    EXPECT_THAT(holders(), ElementsAre("A3", "A1"));
    clerk.choose("排序方式", "依員工代號");
    EXPECT_THAT(holders(), ElementsAre("A1", "A3"));
}

} // namespace
} // namespace semox
