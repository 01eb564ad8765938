// The subsidy items.

#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

// itemno is the one account field kept here; the name beside it is looked up in COSTI by that
// code.
ListScreen seitem()
{
    return {
        .caption = "補助金科目基本資料建立",
        .view = "SEITEM_V",
        .columns = {{"科目代號", "seitemno"},
                    {"科目名稱", "seitname"},
                    {"報表名稱", "serptname"},
                    {"格式檔名", "serpt"},
                    code("費用科目", "itemno", "seekcosti"),
                    lookedUp("費用名稱", "itemno", {"COSTI", "itemno", "itemname"})},
        .pdelkey = "seitemno",
    };
}

Picker seekseitem()
{
    return {"補助金科目選擇視窗", "SEITEM_SV", {{"科目代號", "seitemno"}, {"科目名稱", "seitname"}}};
}

} // namespace

// Other windows reach these by name: the item code fields of the queries and reports ask for
// seekseitem.
void registerItems(Registry& screens)
{
    screens.add("seitem", seitem);
    screens.add("seekseitem", seekseitem);
}

} // namespace semox::subsidy
