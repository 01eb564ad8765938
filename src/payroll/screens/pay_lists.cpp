// The lists of pay items and of shifts.

#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// Fills an empty code from the row's position alone, padded to three digits: the grid counts rows
// from 0, so the first row proposes 001 and the twelfth 012. A code that is already there is left
// as it is.
void proposeCode(Screen& screen, Record& item)
{
    if (item.isEmpty("sitemno"))
        item.set("sitemno", QString::asprintf("%03d", screen.grid().currentRow() + 1));
}

ListScreen sitem()
{
    return {
        .caption = "薪資項目建立",
        .view = "SITEM_V",
        .columns = {text("項目代號", "sitemno").upperCase().onEnter(proposeCode),
                    {"＋／－", "itemtype"},
                    {"名          稱", "itemname"},
                    {"預設金額", "payprice"}},
        .pdelkey = "sitemno",
        .print = "psitem",
    };
}

PrintScreen psitem()
{
    return {
        .caption = "薪資項目列印",
        .body = label("依項目代號的順序列印全部薪資項目。"),
        .run =
            [](Screen& screen, const Output& output) {
                // The rows arrive with the opening, so whoever opens this window has to supply
                // them; the report reads nothing from the store itself.
                output({"rpsitemt", screen.opening().rows.value()});
            },
    };
}

ListScreen witem()
{
    return {
        .caption = "公司班別建立管理系統",
        .view = "WITEM_V",
        .columns = {text("班別", "worktype").upperCase(),
                    {"班別名稱", "workname"},
                    {"底薪倍數", "payrate"},
                    {"起始時間", "sttime"},
                    {"終止時間", "endtime"},
                    {"工作時數", "worktime"}},
        .pdelkey = "worktype",
    };
}

} // namespace

void registerPayLists(Registry& screens)
{
    screens.add("sitem", sitem);
    // The example opening takes its rows from the same view that the sitem list shows.
    screens.add("psitem", psitem).example([](Store& store) {
        return Opening{.rows = store.from("SITEM_V").rows()};
    });
    screens.add("witem", witem);
}

} // namespace semox::payroll
