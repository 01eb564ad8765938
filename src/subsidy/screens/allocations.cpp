// The allocation screen with its dialogs, the windows that find an allocation, and its print.

#include "subsidy/rules/allocation.h"
#include "subsidy/screens/fields.h"
#include "subsidy/screens/line_tools.h"
#include "subsidy/screens/posted_documents.h"
#include "subsidy/screens/queries.h"
#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

// Any value returned by the dialog counts as an import; reviewLines runs either way and is told
// which it was.
void import(Screen& screen)
{
    reviewLines(screen, screen.open("sebpayin").has_value());
}

// The figure is the percentage typed in getsalesall2, whereas the fill dialog of applications asks
// for an amount. Without an answer the document stays as it is.
void fill(Screen& screen)
{
    if (const auto chosen = askFill(screen, "getsalesall2"))
        fillAllocation(documentOn(screen), chosen->employees, chosen->figure,
                       screen.flags().amountDecimals());
}

// The source comes before the target here; copyApplication takes them the other way round.
void copy(Screen& screen)
{
    if (const auto source = askSource(screen, "sebpaycopy"))
        copyAllocation(screen.store(), *source, documentOn(screen));
}

// sebpayask. It has no way out but its answer.
class VoucherLinesQuestion : public Screen {
public:
    explicit VoucherLinesQuestion(Opening opening) : Screen({"發放撥入拋轉時是否做加總"}, std::move(opening))
    {
        // Option 2 is 一張, one summed voucher line, and answers "Y". The form starts at 1, 多張, so
        // confirming without a change answers "N".
        const auto answer = [](Screen& screen) { screen.finish(screen.value("lines") == 2 ? "Y" : "N"); };
        addBody(Column{
            Form{options({}, "lines", {"多張", "一張"}).initially(1)},
            note("多張:每筆明細各列一筆傳票明細\n一張:加總為一筆傳票明細"),
            Row{stretch(), Command{"確定", answer, look::Icon::Confirm}},
        });
    }
};

// Only "Y" leads to summing; every other result, an absent one included, means itemised lines.
VoucherLines askVoucherLines(Screen& screen)
{
    return screen.open("sebpayask") == Value("Y") ? VoucherLines::Summed : VoucherLines::Itemised;
}

// The entry screen is wrapped by `posted`, which receives the voucher question and the saving
// function as callbacks. The query, browse and print windows are given by name, and these names
// must match the ones in registerAllocations.
EntryScreen sebpay()
{
    const Form header{
        Row{mainKey("撥入單號", "tradeno", "seeksebpay"), date("撥入日期", "tradedate").todayWhenEmpty(),
            voucherNumber()},
        Row{code("科目代號", "seitemno", "seekseitem"),
            lookedUp("科目名稱", "seitemno", itemName).stretching()},
        Row{code("經辦人員", "wkuser", "seeksesales").showing("salesname"), text("薪資月份", "monthno")},
        Row{memo("備註說明", "remark").lines(2)},
    };
    return posted(
        {
            .caption = "福利金撥入管理系統",
            .document = allocationShape,
            .counter = counters::allocation,
            .body = Column{header, Row{lineTools(import, fill, copy), stretch(), lineTotals()},
                           employeeLines("SEBITEM_V", {amount("金額", "saleprice"), {"備註說明", "rem"}})},
            .query = "sebpaysfmt",
            .browse = "looksebpaybrs",
            .print = "psebpay",
        },
        "撥入單", askVoucherLines, saveAllocation);
}

// One Lookup, unitName, serves the number's hook, the unit condition and the search. The unit's
// name is not typed: leaving mdeptno fills it in through showName.
QueryWindow sebpaysfmt()
{
    return {
        .caption = "福利金撥入查詢視窗",
        .number = code("撥入單號", "tradeno", "seeksebpay").onLeave(showingDocumentOf("SEBPAY", unitName)),
        .periodCaption = "查詢申請日期範圍",
        .conditions = {code("單位代號", "mdeptno", "seekmdept").onLeave(showName(unitName)),
                       keptName("單位名稱", unitName).shownWidth(30)},
        .search = searchIn("SEBPAY", unitName),
        .resultList = "looksebpay",
    };
}

// Shared by the result list and the picker, so a column added here appears in both.
std::vector<Input> allocationColumns()
{
    return {{"撥入單號", "tradeno"},
            {"撥入日期", "tradedate"},
            {"單位代號", "mdeptno"},
            lookedUp("單位名稱", "mdeptno", unitName),
            lookedUp("經辦人員", "wkuser", handlerName)};
}

// The salary month is appended here and not in allocationColumns, which keeps it out of the
// picker.
ResultList looksebpay()
{
    ResultList list{"福利金額撥入資料瀏覽", "SEBPAY", allocationColumns()};
    list.columns.push_back({"薪資月份", "monthno"});
    return list;
}

BrowseList looksebpaybrs()
{
    return {
        .caption = "福利金撥入資料瀏覽",
        .rows =
            [](Store& store) {
                // Both names are joined into the rows so that the list can also be ordered by
                // salesname. The second join names its key, salesno, because the allocation holds
                // the handler's code under another field, wkuser; mdeptno is called the same on
                // both sides.
                return store.from("SEBPAY")
                    .join({"MDEPT", "mdeptno", {"mdeptname"}})
                    .join({"SESALES", "wkuser", {"salesname"}, "salesno"})
                    .rows();
            },
        .columns = {{"撥入單號", "tradeno"},
                    {"撥入日期", "tradedate"},
                    {"單位代號", "mdeptno"},
                    {"單位名稱", "mdeptname"},
                    {"經辦人員", "salesname"},
                    {"薪資月份", "monthno"}},
        .orders = {{"撥入單號", "tradeno"},
                   {"撥入日期", "tradedate"},
                   {"單位代號", "mdeptno"},
                   {"經辦人員", "salesname"},
                   {"薪資月份", "monthno"}},
        .findCaption = "速查",
        .anyColumnChooses = true,
    };
}

// The number comes from whoever opens the screen and cannot be edited, so the print covers just
// that allocation.
PrintScreen psebpay(const Opening& opening)
{
    return {
        .caption = "撥入單列印處理",
        .body =
            Form{text("撥入單號", "tradeno").like("SEBPAY", "tradeno").initially(opening.start).readOnly()},
        .run =
            [](Screen& screen, const Output& output) {
                output(allocationPrint(screen.store(), screen.value("tradeno").text()));
            },
    };
}

} // namespace

// The strings are the names by which the screens above open one another. Renaming one means
// changing its uses too, such as "sebpayask" in askVoucherLines or "seeksebpay" in the header, the
// query and the copy dialog.
void registerAllocations(Registry& screens)
{
    screens.add("sebpay", sebpay);
    screens.add("getsalesall2", [] {
        return fillDialog(number("撥入比例", "figure").width(4).decimals(2).shownWidth(7).hint("%"));
    });
    screens.add("sebpayin", [] { return importDialog("福利金撥入資料匯入", importIntoAllocation); });
    screens.add("sebpaycopy", [] { return copyDialog("福利金撥入拷貝視窗", "撥入單號", "seeksebpay"); });
    screens.add("sebpayask",
                [](const Opening& opening) { return std::make_unique<VoucherLinesQuestion>(opening); });
    screens.add("sebpaysfmt", sebpaysfmt);
    screens.add("looksebpay", looksebpay);
    screens.add("looksebpaybrs", looksebpaybrs);
    screens.add("seeksebpay", [] { return Picker{"撥入單選擇視窗", "SEBPAY_SV", allocationColumns()}; });
    screens.add("psebpay", psebpay).exampleFrom("SEBPAY_V");
}

} // namespace semox::subsidy
