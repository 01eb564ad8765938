// The card's page of standing pay items, and the dialog that chooses a salary structure for it.

#include "masters/rules/pay_items.h"
#include "masters/rules/pay_rights.h"
#include "masters/screens/card/pages.h"

namespace semox::masters {

namespace {

const QString payItems = "SAITEM_V";

void fillDefaultAmount(Screen& card, Record& line)
{
    if (line.isEmpty("payprice") && !line.isEmpty("sitemno"))
        line.set("payprice",
                 Statutory(card.store(), card.flags()).defaultAmount(card.record(), line.text("sitemno")));
}

void fillFromStructure(Screen& card)
{
    const Statutory statutory(card.store(), card.flags());
    Table& lines = card.table(payItems);
    const bool unfilled =
        std::ranges::all_of(lines, [](const Record& line) { return line.isEmpty("sitemno"); });
    if (unfilled || ask("Y已有薪資項目,是否刪除重新抓入")) {
        const auto items = structureItems(card.store(), card.open("getstur").value_or("").text());
        refillPayItems(lines, items.value_or(QStringList()), card.record(), statutory);
    }
    tidyPayItems(lines, card.record(), statutory);
    Grid& grid = card.grid(payItems);
    grid.goTo(0, grid.columnOf(visibleAmounts(session()).salary ? "payprice" : "項目名稱"));
}

} // namespace

Item payItemsPage()
{
    return Column{
        Row{Command{.caption = "薪資結構",
                    .action = fillFromStructure,
                    .icon = look::Icon::Fill,
                    .tip = "按此鍵可由薪資結構系統帶入科目資料",
                    .onlyWhileEditing = true},
            stretch(), label("!注意"), label("加項與減項分別不可超過20項")},
        Lines{payItems,
              {code("項目代號", "sitemno", "seeksitem").onEnter(fillDefaultAmount).onPick(fillDefaultAmount),
               lookedUp("+／-", "sitemno", {"SITEM", "sitemno", "itemtype"}),
               lookedUp("項目名稱", "sitemno", {"SITEM", "sitemno", "itemname"}),
               number("預設金額", "payprice").hidden(!visibleAmounts(session()).salary)}},
    };
}

Dialog getstur()
{
    return {
        .caption = "薪資結構查詢視窗",
        .body = code("序    號", "tradeno", "seekpayex").showing("struname"),
        .confirm = [](Screen& dialog) { dialog.finish(dialog.value("tradeno")); },
    };
}

} // namespace semox::masters
