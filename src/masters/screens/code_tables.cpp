// The small code tables, each edited whole in one grid.

#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

// The stored rows give way to the screen's, whatever another workstation has made of them meanwhile.
void writeAnew(Table& rows)
{
    // With its id at 0 a row no longer points to the stored row it was read from. The callers do
    // this last, when the rows are checked and in their final form.
    for (Record& row : rows)
        row.setId(0);
}

// The level in deptleve counts beyond this grid: deptorg takes it from DEPT for the head of a
// structure, and departmentsUnder uses it to choose what may stand below.
ListScreen dept()
{
    return {
        .caption = "部門資料建立",
        .view = "DEPT_V",
        .columns = {{"部門代號", "deptno"},
                    {"部門名稱", "deptname"},
                    {"層級", "deptleve"},
                    {"主  管", "charger"},
                    {"說    明", "remark"}},
        .pdelkey = "deptno",
    };
}

ListScreen jobgrade()
{
    return {
        .caption = "職等資料建立",
        .view = "JOBGRADE_V",
        .columns = {{"職等代號", "jobno"}, {"名    稱", "jobgrade"}, {"比率%", "jobgrate"}},
        .pdelkey = "jobno",
        .beforeSave =
            [](Table& grades) {
                // Repeats are checked while the rows still have their ids.
                refuseRepeats(grades, "jobno", "S 職等代號已重複");
                writeAnew(grades);
            },
    };
}

// The bank code is built with text() because it carries a setting, upper case, that a plain pair
// of caption and field has no place for.
ListScreen bank()
{
    return {
        .caption = "銀行基本資料建立系統",
        .view = "BANK_V",
        .columns = {text("銀行代號", "bankno").upperCase(),
                    {"銀   行   名   稱", "bankname"},
                    {"票據交換天數", "cashday"},
                    {"地          址", "address"},
                    {"電      話", "tel"}},
        .pdelkey = "bankno",
    };
}

ListScreen kind()
{
    return {
        .caption = "員工身份別建立",
        .view = "KIND_V",
        .columns = {{"項次", "line_no"}, {"身份別代號", "kindno"}, {"名稱", "kindname"}},
        .pdelkey = "kindno",
        .beforeSave =
            [](Table& kinds) {
                refuseRepeats(kinds, "kindno", "S 身份別代號已重複");
                // Rows without a code go before the numbering, so that they use up no number.
                kinds.removeIf([](const Record& kind) { return kind.isEmpty("kindno"); });
                kinds.sortBy({"kindno"});
                // The numbers follow the sorted codes and replace what was typed under 項次: rows B,
                // blank, A end as A, B, numbered in that order.
                kinds.renumber();
                writeAnew(kinds);
            },
    };
}

ListScreen sesales()
{
    return {
        .caption = "經辦人資料建立",
        .view = "SESALES_V",
        .columns = {{"經辦代號", "salesno"}, {"經辦名稱", "salesname"}},
        .pdelkey = "salesno",
    };
}

ListScreen schd()
{
    return {
        .caption = "校別資料建立",
        .view = "SCHD_V",
        .columns = {{"編號", "sno"}, {"校別", "schname"}},
        .pdelkey = "sno",
    };
}

} // namespace

void registerCodeTables(Registry& screens)
{
    screens.add("dept", dept);
    screens.add("jobgrade", jobgrade);
    screens.add("bank", bank);
    screens.add("kind", kind);
    screens.add("sesales", sesales);
    screens.add("schd", schd);
}

} // namespace semox::masters
