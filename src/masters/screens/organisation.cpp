// The organisation structures, and the windows that find and print them.

#include "masters/rules/organisation.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

void takeHeadDepartment(Screen& screen, Record& structure)
{
    // A code that is empty or not on file gives a blank department, so the name and level of an
    // earlier head do not stay behind.
    const Record head =
        screen.store().find("DEPT", "deptno", structure["orgno"]).value_or(screen.store().blank("DEPT"));
    // The level set here governs the lines: both the check of a line's department and the picker
    // lookdept read it from the screen.
    structure.set({{"orgname", head["deptname"]}, {"deptleve", head["deptleve"]}});
}

bool liesUnderTheHead(Screen& screen, const Record& line)
{
    // A line without a code passes, so that it can be left unfinished. Any other code must be
    // among the departments under the head's level, not merely exist in DEPT.
    if (!line.isEmpty("deptno") &&
        !departmentsUnder(screen.store(), screen.value("deptleve")).equal("deptno", line["deptno"]).exists())
        throw Refusal("S無此部門代號，請重新輸入");
    // A bad code has already left through the Refusal, so the check never answers false.
    return true;
}

// The head code comes first because leaving it fills in the name and the level. The level is
// read-only, being derived from the head, whereas the name may still be changed.
EntryScreen deptorg()
{
    return {
        .caption = "部門組織結構管理系統",
        .document = organisationShape,
        .body =
            Column{
                Row{mainKey("組織代號", "orgno", "seekdept")
                        .checkedIn("DEPTORG", "orgno")
                        .onLeave(takeHeadDepartment),
                    text("組織名稱", "orgname"), date("建檔日期", "datadate").todayWhenEmpty(),
                    number("層級", "deptleve").readOnly()},
                Lines{"DORGITEM_V",
                      {{"項 次", "line_no"},
                       code("部門代號", "deptno", "lookdept").check(liesUnderTheHead),
                       lookedUp("部  門  名 稱", "deptno", {"DEPT", "deptno", "deptname"}),
                       {"說      明", "remark"}}},
            },
        .query = "dorgsfmt",
        .browse = "lookdorgbrs",
        .print = "pdeptorg",
        .blankQueryShowsFirst = true,
        .onNew = [](EntryWindow& screen) { screen.set("datadate", session().today()); },
        .write = [](EntryWindow& screen,
                    Document& structure) { saveOrganisation(screen.store(), structure); },
    };
}

// Lists what may stand under the structure that opened it.
Picker lookdept()
{
    return {
        .caption = "部門資料瀏覽視窗",
        .view = "DEPT_SV",
        .columns = {{"部門代號", "deptno"},
                    {"部 門 名 稱", "deptname"},
                    {"層級", "deptleve"},
                    {"主    管", "charger"}},
        .rows =
            [](Store& store, const Opening& opening) {
                // Opened without a screen behind it, the picker falls back to level 0. Otherwise
                // it asks departmentsUnder with the same level as liesUnderTheHead, so what it
                // offers also passes that check. What was already typed narrows the list: A1 keeps
                // A10 and A12 but not B1.
                const Value level = opening.opener ? opening.opener->value("deptleve") : 0;
                return departmentsUnder(store, level)
                    .startsWith("deptno", opening.start.text().trimmed())
                    .rows();
            },
    };
}

Dialog dorgsfmt()
{
    return {
        .caption = "部門組織結構查詢",
        .body = code("組織代號", "orgno", "seekdorg").showing("orgname"),
        .confirm = [](Screen& query) { query.finish(query.value("orgno")); },
    };
}

BrowseList lookdorgbrs()
{
    BrowseList list{
        .caption = "部門組織結構資料瀏覽",
        .rows = [](Store& store) { return store.from("DEPTORG").rows(); },
        .orders = {{"組織代號", "orgno"},
                   {"組織名稱", "orgname"},
                   {"層級", "deptleve"},
                   {"建檔日期", "datadate"}},
        .key = "orgno",
    };
    // The columns are made from the orders, so each column shown can also be sorted by. A new
    // order brings its column with it.
    for (const BrowseList::Order& order : list.orders)
        list.columns.emplace_back(order.caption, order.field);
    return list;
}

PrintScreen pdeptorg()
{
    return {
        .caption = "部門組織結構資料查詢",
        .body = codeRange("組織代號 從", "orgno", "seekdorg"),
        .run =
            [](Screen& screen, const Output& output) {
                // The name given here must be that of the range in the body, as it is how the two
                // ends are read back.
                output(organisationReport(screen.store(), screen.codeRange("orgno")));
            },
    };
}

} // namespace

void registerOrganisation(Registry& screens)
{
    // The entry screen refers to the other four by these names, in its query, browse and print
    // settings and in the department column.
    screens.add("deptorg", deptorg);
    screens.add("lookdept", lookdept);
    screens.add("dorgsfmt", dorgsfmt);
    screens.add("lookdorgbrs", lookdorgbrs);
    screens.add("pdeptorg", pdeptorg);
}

} // namespace semox::masters
