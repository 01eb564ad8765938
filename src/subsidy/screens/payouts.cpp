// The payout screen, the windows that find a payout, and its print.

#include "subsidy/rules/payout.h"
#include "subsidy/screens/fields.h"
#include "subsidy/screens/posted_documents.h"
#include "subsidy/screens/queries.h"
#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

// Either the lines of the former application go, or its number comes back.
void keepToOneApplication(Screen& screen, Record& payout)
{
    // Runs when the clerk leaves the application number, so the record already holds the new
    // number while the lines may still belong to the old one.
    Table& lines = screen.table();
    const auto strayed = [&](const Record& line) { return paysOtherThan(line, payout["btradeno"]); };
    const auto first = std::ranges::find_if(lines, strayed);
    if (first == lines.end())
        return;
    // The old number survives only in the lines by now, so it is read from the first line that
    // strayed.
    const QString former = first->text("btradeno");
    if (ask("Y 明細中已有申請單 " + former + " 的資料,更改申請單號將刪除這些明細,是否確定更改?")) {
        // Lines of the new application stay: with lines of A1 and A2 and A2 entered, only those of
        // A1 go.
        lines.removeIf(strayed);
        lines.renumber();
    } else {
        payout.set("btradeno", former);
    }
}

void fill(Screen& screen)
{
    // Checked before the question, so the clerk is not asked to give up lines when there is no
    // application to replace them from.
    if (screen.value("btradeno").isEmpty())
        throw Refusal("S 申請單號不可為空白,請檢查");
    if (screen.table().empty() || ask("Y 明細中已有資料,是否確定代入?"))
        fillFromApplication(screen.store(), documentOn(screen));
}

Lines payoutLines()
{
    const auto details = [](Screen& screen, const Record& line) {
        return getapyrem(screen.store(), screen.value("btradeno").text(), line.integer("pkno2"),
                         screen.flags().dateFormat());
    };
    const auto appliedFor = [](Screen& screen, const Record& line) {
        const auto applied = paidLine(screen.store(), screen.value("btradeno").text(), line.integer("pkno2"));
        // A line whose application line cannot be found shows a default amount instead of stopping
        // the display.
        return applied ? applied->number("saleprice") : Decimal();
    };
    Lines lines = employeeLines(
        "SEPITEM_V", {shown("申請詳細資料", details).shownWidth(16),
                      shown("申請金額", appliedFor).asAmount().shownWidth(narrowAmountWidth()),
                      amount("發放金額", "saleprice").shownWidth(narrowAmountWidth()),
                      text("領取方式", "gettype").shownWidth(8), text("領取人", "gname").shownWidth(8)});
    // Added after employeeLines has set up the rest, so it stands last. It is read only because
    // typing another number would tie the payout line to a different line of the application.
    lines.columns.push_back(Input("申請序", "pkno2").readOnly());
    return lines;
}

// Called before a save only when the flags preset no choice. Answering no means one entry per
// line, not a cancelled save.
VoucherLines askVoucherLines(Screen&)
{
    return ask("Y 發放拋轉時是否加總?(Y/N)") ? VoucherLines::Summed : VoucherLines::Itemised;
}

// Only what is particular to payouts is set here. The required subject, the voucher question, the
// write and the notice after a delete are added by posted, which would overwrite hooks of the same
// names set in this entry.
EntryScreen sepay()
{
    const Form header{
        Row{mainKey("發放單號", "tradeno", "seeksepay"), date("建檔日期", "tradedate").todayWhenEmpty(),
            voucherNumber()},
        Row{itemProposingTitle(), lookedUp("科目名稱", "seitemno", itemName).shownWidth(30),
            code("經辦人員", "wkuser", "seeksesales").showing("salesname")},
        Row{code("申請單號", "btradeno", "seekseapply").onLeave(keepToOneApplication),
            Command{.caption = "代申請", .action = fill, .icon = look::Icon::Fill, .onlyWhileEditing = true},
            text("發放方式", "paytype"), date("發放日期", "paydate").todayWhenEmpty()},
        Row{text("報表名稱", "serptname").stretching()},
        Row{memo("備註說明", "remark").lines(2)},
    };
    return posted(
        {
            .caption = "補助金發放管理系統",
            .document = payoutShape,
            .counter = counters::payout,
            .body = Column{header, payoutLines()},
            .query = "sepaysfmt",
            .browse = "looksepaybrs",
            .print = "psepay",
            .erase = [](EntryWindow& screen, Document& payout) { deletePayout(screen.store(), payout); },
            .texts = {.deleteFailed = "S存檔不成功,請重存!", .deleteQuestion = "Y確定刪除本筆資料"},
        },
        "發放單", askVoucherLines, savePayout);
}

QueryWindow sepaysfmt()
{
    // An unknown number fills the query from a blank SEPAY record, so the item and period of the
    // number entered before do not stay behind and narrow the next search.
    const auto blankAndRefuse = [](Screen& query, const Record&) {
        showInQuery(query, query.store().blank("SEPAY"), itemName);
        return false;
    };
    // The number only helps to fill in the period and the item; searchIn reads those two and not
    // the number, so a search can find more payouts than the one entered.
    return {
        .caption = "補助金發放查詢視窗",
        .number = code("發放單號", "tradeno", "seeksepay")
                      .acceptingUnknown(blankAndRefuse)
                      .onLeave(showingDocumentOf("SEPAY", itemName)),
        .periodCaption = "查詢申請日期範圍",
        .conditions = {code("科目代號", "seitemno", "seekseitem").onLeave(showName(itemName)),
                       keptName("科目名稱", itemName).shownWidth(30)},
        .search = searchIn("SEPAY", itemName),
        .resultList = "looksepay",
    };
}

// These rows carry codes only, so the item and handler names are looked up column by column.
ResultList looksepay()
{
    return {
        .caption = "補助金發放資料瀏覽",
        .table = "SEPAY",
        .columns = {{"發放單號", "tradeno"},
                    {"發放日期", "tradedate"},
                    {"科目代號", "seitemno"},
                    lookedUp("科目名稱", "seitemno", itemName),
                    lookedUp("經辦人員", "wkuser", handlerName).shownWidth(10),
                    text("發放方式", "paytype").shownWidth(12),
                    {"發放日期", "paydate"},
                    {"申請單號", "btradeno"}},
    };
}

// The names are joined into the rows here, which makes salesname a field that the orders below can
// sort by.
BrowseList looksepaybrs()
{
    return {
        .caption = "補助金發放資料瀏覽",
        .rows =
            [](Store& store) {
                // The handler's code is called wkuser in SEPAY but salesno in SESALES, so the
                // second join has to name its key.
                return store.from("SEPAY")
                    .join({"SEITEM", "seitemno", {"seitname"}})
                    .join({"SESALES", "wkuser", {"salesname"}, "salesno"})
                    .rows();
            },
        .columns = {{"發放單號", "tradeno"},
                    {"發放日期", "tradedate"},
                    {"科目代號", "seitemno"},
                    {"科目名稱", "seitname"},
                    {"申請單號", "btradeno"},
                    text("經辦人員", "salesname").shownWidth(10),
                    text("發放方式", "paytype").shownWidth(12),
                    {"發放日期", "paydate"}},
        .orders = {{"發放單號", "tradeno"},
                   {"發放日期", "tradedate"},
                   {"科目代號", "seitemno"},
                   {"申請單號", "btradeno"},
                   {"經辦人員", "salesname"}},
        .findCaption = "速查",
        .anyColumnChooses = true,
    };
}

Picker seeksepay()
{
    return {
        .caption = "發放單選擇視窗",
        .view = "SEPAY_SV",
        .columns = {{"發放單號", "tradeno"},
                    {"建檔日期", "tradedate"},
                    {"科目代號", "seitemno"},
                    lookedUp("科目名稱", "seitemno", itemName),
                    shown("年度", [](Screen&, const Record&) { return Value(); }).hidden(),
                    lookedUp("經辦人員", "wkuser", handlerName).shownWidth(10),
                    text("發放方式", "paytype").shownWidth(12),
                    {"發放日期", "paydate"}},
    };
}

// Prints the payout it was opened with: the number comes from the opening and cannot be changed
// here.
PrintScreen psepay(const Opening& opening)
{
    // Acts only when the form changes. Going back to the first form leaves the unit order in
    // place, and the clerk may still choose another order afterwards.
    const auto receiptsGoByUnit = [](Screen&, Record& fields) {
        if (fields.integer("form") == int(PayoutPrint::Form::Receipts))
            fields.set("order", int(PayoutPrint::Order::Unit));
    };
    return {
        .caption = "發放單列印處理",
        .body =
            Form{
                code("發放單號", "tradeno", "seeksepay").initially(opening.start).readOnly(),
                options("列印格式", "form", {"清冊", "具領清冊"}).initially(1).onChange(receiptsGoByUnit),
                options("排序方式", "order", {"員工", "單位"}).initially(1),
                code("單位代號", "mdeptno", "seekmdept").hint("(空白表全部)"),
            },
        .run =
            [](Screen& screen, const Output& output) {
                // The option numbers are cast straight to the enums, so the captions above must
                // stand in the order of the enumerators' values.
                const Record& fields = screen.record();
                output(payoutPrint(screen.store(),
                                   {fields.text("tradeno"), PayoutPrint::Form(fields.integer("form")),
                                    PayoutPrint::Order(fields.integer("order")), fields.text("mdeptno")}));
            },
    };
}

} // namespace

void registerPayouts(Registry& screens)
{
    // Entry, query, lists and print refer to each other by these strings, as in the query, browse
    // and print of sepay and the pickers of code fields. A name changed here must change there
    // too.
    screens.add("sepay", sepay);
    screens.add("sepaysfmt", sepaysfmt);
    screens.add("looksepay", looksepay);
    screens.add("looksepaybrs", looksepaybrs);
    screens.add("seeksepay", seeksepay);
    screens.add("psepay", psepay).exampleFrom("SEPAY_V");
}

} // namespace semox::subsidy
