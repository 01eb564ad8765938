// The statement screen, and the windows that find a statement.

#include "tax/rules/statement.h"
#include "tax/rules/withholder.h"
#include "tax/screens/common.h"
#include "tax/screens/screens.h"

namespace semox::tax {

namespace {

// The lowest gross proposed for a new statement: onOpen puts it into psdprice, and fillNew copies
// it from there into sdprice.
constexpr int usualLeastGross = 1000;

// The year follows the period's end only when that changes, so a year that was typed or stored stays.
void proposeYear(Screen& screen, Record& statement)
{
    // Runs on leaving the period's end and on entering the year, so a year left empty is proposed
    // again when the clerk comes to it.
    const Value end = statement["edate"];
    // An empty end proposes nothing. With lastEnd and edate both 2026-03-31 a typed year stays;
    // changing edate to 2025-12-31 sets the year anew from that date.
    if (!end.isEmpty() && (statement.isEmpty("tyear") || end != screen.value("lastEnd")))
        statement.set("tyear", incomeYear(end.date()));
    // Remembered on every call, even when no year was set; otherwise the next visit would take the
    // same end for a change and overwrite a typed year.
    screen.set("lastEnd", end);
}

void proposeAgent(Screen& screen, Record& statement)
{
    // A name already there stays, whether typed or stored.
    if (statement.isEmpty("bossname"))
        statement.set("bossname", Withholder(screen.flags()).agent);
}

void readLinesIn(Screen& screen)
{
    // A reference, so the assignment below replaces the lines of the screen itself. The question
    // depends on the first line alone: if that has no employee, the lines are replaced without
    // asking.
    Table& lines = screen.table();
    if (!lines.empty() && !lines.front().isEmpty("salesno") && !ask("Y此單據已有資料,是否刪除重新抓入"))
        return;
    const Record& statement = screen.record();
    // The period and the lowest gross come from the header as it stands on the screen, saved or
    // not.
    lines = readIn(screen.store(), {statement.date("bdate"), statement.date("edate")},
                   statement.number("sdprice"));
    screen.grid().rewind();
}

void taxAllLines(Screen& screen)
{
    // A cancelled window counts as 0, and a rate of 0 ends here, so neither touches the lines. Tax
    // already entered therefore cannot be cleared by giving 0.
    const Decimal percent = screen.open("gettaxh", {.start = 0}).value_or(0).number();
    if (percent.isZero())
        return;
    withholdAt(screen.table(), percent);
    // Leaves the clerk on the tax of the first line, where the new figures begin.
    screen.grid().goTo(0, screen.grid().columnOf("tax"));
}

// Gives a column its tip and opens the named help window on a right click. The column is taken by
// value and returned changed; the window name is captured by value because the click comes later.
Input explainedIn(const QString& window, Input column)
{
    return column.tip("按滑鼠右鍵參閱本欄輸入說明").onRightClick([window](Screen& screen, Record&) {
        screen.open(window);
    });
}

std::vector<Input> statementColumns()
{
    const auto dollars = [](const char* caption, const char* field) {
        return number(caption, field).shownWidth(8);
    };
    // Name and identity number are looked up in SALES by the employee code and are not fields of
    // the line. Leaving the tax runs followTax on that one line, while a right click on its
    // heading taxes every line through gettaxh. The hidden column still belongs to the line.
    return {
        code("員工代號", "salesno", "seeksales").shownWidth(8),
        lookedUp("員工名稱", "salesno", {"SALES", "salesno", "salesname"}).shownWidth(8),
        lookedUp("身份證字號", "salesno", {"SALES", "salesno", "idno"}),
        dollars("發放金額", "pricea").readOnly(),
        dollars("撥入金額", "priceb").readOnly(),
        dollars("給付總額", "amounta"),
        dollars("扣繳稅額", "tax")
            .onLeave([](Screen&, Record& line) { followTax(line); })
            .onHeadingRightClick("新增或修改時,在此按滑鼠右鍵可依扣繳率計算全部稅額", taxAllLines),
        dollars("給付淨額", "tamount"),
        {"扣繳率(%)", "trate"},
        dollars("勞退自提總額", "retlabor").readOnly().hidden(),
        explainedIn("taxifmtlt", {"註記", "fmtmark"}),
        explainedIn("taxidnote", {"所得人代號", "taxidno"}),
    };
}

Item statementForm()
{
    return Form{
        Row{mainKey("單            號:", "tradeno", "seektaxlt"),
            date("處理日期:", "tradedate").todayWhenEmpty(), text("稽徵機關代號:", "gov")},
        Row{text("扣繳義務人:", "bossname").onEnter(proposeAgent), incomeFormat("所得格式:")},
        Row{Joined{date("所得期間:從", "bdate").todayWhenEmpty(),
                   date("至", "edate").todayWhenEmpty().onLeave(proposeYear)},
            text("所得年度:", "tyear").onEnter(proposeYear), number("給付總額高於", "sdprice"),
            Command{.caption = "讀入撥補",
                    .action = readLinesIn,
                    .icon = look::Icon::Import,
                    .tip = "按此鍵可從薪資所得中計算<給付總額>及<扣繳稅額>",
                    .onlyWhileEditing = true}},
    };
}

void fillNew(EntryWindow& screen)
{
    // The lowest gross is read from psdprice, not from the constant, so a value changed there
    // reaches each new statement.
    screen.record().set(
        {{"gov", Withholder(screen.flags()).taxOffice}, {"sdprice", screen.value("psdprice")}});
    // Cleared so that the end of the previous statement is not compared with that of the new one.
    screen.set("lastEnd", QDate());
}

EntryScreen taxlt()
{
    return {
        .caption = "申報所得扣繳憑單處理",
        .document = statementShape,
        .counter = counters::statement,
        .proposesTypedNumber = true,
        .body = Column{statementForm(), Lines{"TAXITEM_V", statementColumns()}},
        .firstField = "tradedate",
        .query = "taxltfmt",
        .browse = "looktaxltbrs",
        .blankQueryShowsFirst = true,
        .onOpen =
            [](EntryWindow& screen) {
                // Kept fields live with the screen and not in the record. They must exist before
                // the first set, and onNew, onEdit and proposeYear count on them.
                screen.keep(Field::date("lastEnd"));
                screen.keep(Field::number("psdprice", 9)); // for a site program to change
                screen.set("psdprice", usualLeastGross);
            },
        .onNew = fillNew,
        .onEdit = [](EntryWindow& screen) { screen.set("lastEnd", screen.value("edate")); },
        .beforeSave =
            [](EntryWindow& screen) {
                // Lines without an employee are left out, otherwise two empty lines would count as
                // a repeated code.
                const auto filled = [](const Record& line) { return !line.isEmpty("salesno"); };
                refuseRepeats(screen.table().where(filled), "salesno", "S 員工代號已重複");
                // What refuseRepeats returns is not looked at, so it can stop the save only by
                // throwing; getting here means that no code was repeated.
                return true;
            },
        .write = [](EntryWindow& screen, Document& statement) { saveStatement(screen.store(), statement); },
        .onPrint = [](EntryWindow& screen) { screen.open("ptaxlt", printOpening(screen.document())); },
    };
}

// Asks for one rate and returns it to taxAllLines. The opening's start is the value first shown.
Dialog gettaxh(const Opening& opening)
{
    // Checks the lower bound alone. The upper one comes from the field, whose two whole digits and
    // one decimal end at 99.9.
    const auto notNegative = [](Screen&, const Record& fields) {
        if (fields.number("rate").isNegative())
            throw Refusal("W請輸入0至99.9");
        return true;
    };
    return {
        .caption = "計算稅額顯示視窗",
        .body = number("扣抵率", "rate")
                    .width(2)
                    .decimals(1)
                    .shownWidth(6)
                    .hint("%")
                    .initially(opening.start.number())
                    .check(notNegative),
        .confirm = [](Screen& dialog) { dialog.finish(dialog.value("rate")); },
    };
}

// Runs on leaving the number and fills the other conditions from that statement. An empty or
// unknown number leaves them as they are.
void showDateAndYear(Screen& query, Record& fields)
{
    if (fields.isEmpty("tradeno"))
        return;
    // Both ends of the period get the statement's own date, so the range shown covers that single
    // day.
    if (const auto statement = query.store().find("TAXLT", "tradeno", fields["tradeno"]))
        fields.set({{"tyear", (*statement)["tyear"]},
                    {Range::beginning("period"), (*statement)["tradedate"]},
                    {Range::end("period"), (*statement)["tradedate"]}});
}

QueryWindow taxltfmt()
{
    return {
        .caption = "薪資扣繳處理資料查詢",
        .number = code("單    號", "tradeno", "seektaxlt").onLeave(showDateAndYear),
        .periodCaption = "查詢處理日期範圍",
        .conditions = {text("所得年度", "tyear").like("TAXLT", "tyear")},
        .search =
            [](Screen& query) {
                // The year narrows the search only when given, whereas the period is passed on
                // every time. The rows go to looktaxlt for the clerk to choose from.
                return query.store()
                    .from("TAXLT_V")
                    .within("tradedate", query.period("period"))
                    .equalIfGiven("tyear", query.value("tyear"))
                    .rows();
            },
        .resultList = "looktaxlt",
    };
}

ResultList looktaxlt()
{
    return {
        .caption = "薪資扣繳資料選擇瀏覽",
        .table = "TAXLT",
        .columns = {{"單    號", "tradeno"}, {"處理日期", "tradedate"}, {"所得年度", "tyear"}},
    };
}

// Shared by the browse list and the picker, so a column added here appears in both and also
// becomes an order of the browse list.
std::vector<Input> headerColumns()
{
    return {{"單號", "tradeno"}, {"處理日期", "tradedate"}, {"所得格式", "fmt"}, {"所得年度", "tyear"}};
}

BrowseList looktaxltbrs()
{
    BrowseList list{
        .caption = "申報所得扣繳憑單資料瀏覽",
        .rows = [](Store& store) { return store.from("TAXLT").rows(); },
        .columns = headerColumns(),
    };
    // Done after the list is built because the orders are read from its finished columns. The
    // caption and name are the column's own, so the two cannot drift apart.
    for (const Input& column : list.columns)
        list.orders.push_back({column.traits().caption, column.traits().name});
    return list;
}

Picker seektaxlt()
{
    return {"扣繳憑單選擇視窗", "TAXLT_SV", headerColumns()};
}

} // namespace

void registerStatements(Registry& screens)
{
    // taxlt names its query, browse and picker windows by these strings, and taxAllLines opens
    // gettaxh in the same way.
    screens.add("taxlt", taxlt);
    screens.add("gettaxh", gettaxh);
    screens.add("taxltfmt", taxltfmt);
    screens.add("looktaxlt", looktaxlt);
    screens.add("looktaxltbrs", looktaxltbrs);
    screens.add("seektaxlt", seektaxlt);
}

} // namespace semox::tax
