// The voucher screen, and the windows that find a voucher.

#include "cashbook/rules/voucher.h"
#include "cashbook/screens/screens.h"

namespace semox::cashbook {

namespace {

const Lookup accountName{"COSTI", "itemno", "itemname"};
const Lookup employeeName{"SALES", "salesno", "salesname"};

void showRunningTotal(Screen& screen, Record&)
{
    screen.set("tprice", screen.table().sum("tprice"));
}

std::vector<Input> voucherColumns()
{
    return {
        {"項次", "line_no"},
        code("科目代號", "itemno", "seekcosti"),
        lookedUp("科目名稱", "itemno", accountName),
        text("摘要說明", "rem").phrases(),
        amount("金額", "tprice").onLeave(showRunningTotal),
        {"支票號碼", "checkno"},
        {"兌現日期", "cashdate"},
        {"付款銀行", "paybank"},
        amount("票面金額", "amount"),
        code("員工編號", "salesno", "seeksales"),
        lookedUp("員工名稱", "salesno", employeeName),
        {"領取人", "gname"},
    };
}

EntryScreen cash()
{
    return {
        .caption = "收入支出帳傳票建立",
        .modal = true,
        .document = voucherShape,
        .counter = counters::voucher,
        .body =
            Column{
                Form{
                    Row{mainKey("收支單號", "tradeno", "seekcash"),
                        date("傳票日期", "datadate").todayWhenEmpty()},
                    Row{options("單據性質", "ttype", {"收入", "支出"}), amount("總    計", "tprice")},
                },
                Lines{"CASHI_V", voucherColumns()},
            },
        .query = "cashsfmt",
        .browse = "lookcashbrs",
        .print = "pcashfmt",
        .blankQueryShowsFirst = true,
        .onNew =
            [](EntryWindow& screen) {
                screen.record().set({{"datadate", session().today()}, {"ttype", int(VoucherKind::Income)}});
            },
        .write =
            [](EntryWindow& screen, Document& voucher) {
                saveVoucher(screen.store(), voucher, screen.flags().amountDecimals());
            },
    };
}

QueryWindow cashsfmt()
{
    return {
        .caption = "收支帳款查詢處理",
        .number = code("收支單號數支", "tradeno", "seekcash"),
        .periodCaption = "查詢傳票日期範圍",
        .search =
            [](Screen& query) {
                return query.store()
                    .from("CASHI")
                    .within("datadate", query.period("period"))
                    .orderBy({"tradeno", "line_no"})
                    .rows();
            },
        .resultList = "lookcash",
    };
}

ResultList lookcash()
{
    return {
        .caption = "收支帳款資料瀏覽",
        .table = "CASHI",
        .columns = {{"收支單號", "tradeno"},
                    {"傳票日期", "datadate"},
                    lookedUp("科目名稱", "itemno", accountName),
                    amount("金額", "tprice"),
                    {"兌現日期", "cashdate"},
                    {"付款銀行", "paybank"},
                    {"支票號碼", "checkno"},
                    {"員工編號", "salesno"},
                    lookedUp("員工名稱", "salesno", employeeName),
                    {"領取人", "gname"}},
    };
}

BrowseList lookcashbrs()
{
    const auto kind = [](Screen&, const Record& line) { return isIncome(line) ? "收入" : "支出"; };
    return {
        .caption = "收支帳款資料瀏覽",
        .rows =
            [](Store& store) {
                return store.from("CASHI")
                    .columns({"tradeno", "datadate", "itemno", "salesno", "ttype"})
                    .join(accountNames)
                    .join(employeeNames)
                    .rows();
            },
        .columns = {{"收支單號", "tradeno"},
                    {"傳票日期", "datadate"},
                    {"科目代號", "itemno"},
                    {"科目名稱", "itemname"},
                    {"員工代號", "salesno"},
                    {"員工名稱", "salesname"},
                    shown("單據狀態", kind).width(4)},
        .orders = {{"收支單號", "tradeno"},
                   {"傳票日期", "datadate"},
                   {"科目代號", "itemno"},
                   {"科目名稱", "itemname"},
                   {"員工代號", "salesno"},
                   {"員工名稱", "salesname"}},
    };
}

Picker seekcash()
{
    return {"收支帳款單號瀏覽視窗", "CASH_SV", {{"收支單號", "tradeno"}, {"傳票日期", "datadate"}}};
}

} // namespace

void registerVouchers(Registry& screens)
{
    screens.add("cash", cash);
    screens.add("cashsfmt", cashsfmt);
    screens.add("lookcash", lookcash);
    screens.add("lookcashbrs", lookcashbrs);
    screens.add("seekcash", seekcash);
}

} // namespace semox::cashbook
