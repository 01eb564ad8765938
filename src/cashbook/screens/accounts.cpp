// The income and expense accounts.

#include "cashbook/screens/screens.h"

namespace semox::cashbook {

namespace {

ListScreen costi()
{
    return {
        .caption = "費用科目基本資料建立",
        .modal = true,
        .view = "COSTI_V",
        .columns = {{"科目代號", "itemno"},
                    {"科目名稱", "itemname"},
                    code("員工代號", "salesno", "seeksales"),
                    lookedUp("員工名稱", "salesno", {"SALES", "salesno", "salesname"})},
        .pdelkey = "itemno",
        .beforeSave =
            [](Table& accounts) {
                accounts.removeIf([](const Record& account) { return account.isEmpty("itemno"); });
                refuseRepeats(accounts, "itemno", "S 科目代號已重複");
            },
    };
}

Picker seekcosti()
{
    return {"費用科目資料選擇視窗", "COSTI_SV", {{"科目代號", "itemno"}, {"科目名稱", "itemname"}}};
}

} // namespace

void registerAccounts(Registry& screens)
{
    screens.add("costi", costi);
    screens.add("seekcosti", seekcosti);
}

} // namespace semox::cashbook
