// The welfare units to which employees belong.

#include "masters/screens/address_button.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

// The address button is given the same field name as the text beside it, so that both work on
// maddr; a renamed field must be changed in both.
EntryScreen mdept()
{
    // The query opens mdeptsfmt by name and shows the unit whose code comes back. If the window is
    // left without an answer, showKey gets an empty code.
    return {
        .caption = "單位基本資料建立",
        .modal = true,
        .document = {"MDEPT", "mdeptno"},
        .storedOrder = true,
        .body =
            Form{
                mainKey("單位代號", "mdeptno", "seekmdept"),
                text("單位名稱", "mdeptname"),
                Row{text("單位地址", "maddr"), addressButton("maddr")},
                text("聯  絡  人", "matten"),
                text("電       話", "mtel"),
                text("傳       真", "mfax"),
                memo("備       註", "remark").phrases().lines(8),
            },
        .onQuery = [](EntryWindow& units) { units.showKey(units.open("mdeptsfmt").value_or("")); },
    };
}

Dialog mdeptsfmt()
{
    // Confirming hands back just the code; finding the unit is left to the screen that asked.
    return {
        .caption = "單位查詢視窗",
        .body = code("單位代號", "mdeptno", "seekmdept"),
        .confirm = [](Screen& query) { query.finish(query.value("mdeptno")); },
    };
}

} // namespace

void registerUnits(Registry& screens)
{
    screens.add("mdept", mdept);
    screens.add("mdeptsfmt", mdeptsfmt);
}

} // namespace semox::masters
