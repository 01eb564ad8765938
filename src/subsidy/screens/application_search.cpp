// The windows that find an application, or one of its lines.

#include "subsidy/rules/application_kind.h"
#include "subsidy/screens/fields.h"
#include "subsidy/screens/queries.h"
#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

using Kind = ApplicationKind;

// The year column is hidden rather than left out, so the columns keep the same positions either
// way.
std::vector<Input> applicationColumns(bool showsYear)
{
    return {
        {"申請單號", "tradeno"},
        {"申請日期", "tradedate"},
        {"科目代號", "seitemno"},
        lookedUp("科目名稱", "seitemno", itemName),
        text("年度", "yearno").hidden(!showsYear),
        lookedUp("申請人員", "appuser", employeeName).shownWidth(10),
        lookedUp("經辦人員", "wkuser", handlerName).shownWidth(10),
    };
}

Picker seekseapply()
{
    return {"申請單選擇視窗", "SEAPPLY_SV", applicationColumns(false)};
}

// The three captions stand in the order scholarship, elder relative, general, as in every textFor
// call here. Only scholarship applications show their year.
Picker pickerOf(Kind kind)
{
    return {textFor(kind, {"獎助學金申請單選擇視窗", "高親補助金申請單選擇視窗", "一般補助金申請單選擇視窗"}),
            nameFor(kind, "SEAPPLY%1_SV"), applicationColumns(kind == Kind::Scholarship)};
}

// An unknown number is reported, but may stay.
void describeNumber(Screen& query, Record& fields)
{
    // With no number there is nothing to describe, and what the other fields show is left alone.
    if (fields.isEmpty("tradeno"))
        return;
    Store& store = query.store();
    const auto found = store.find("SEAPPLY", "tradeno", fields["tradeno"]);
    // For an unknown number a blank application is shown, so that the details of a number entered
    // before do not stay beside the new one. This happens before the message appears.
    showInQuery(query, found.value_or(store.blank("SEAPPLY")), itemName);
    if (!found)
        stopBox("此資料不在檔內");
}

// The number field accepts unknown numbers, which leaves it to describeNumber to report them. The
// search reads the view named for the kind, while its hits go to lookseapply, the one result list
// for all kinds.
QueryWindow queryOf(Kind kind)
{
    return {
        .caption =
            textFor(kind, {"獎助學金申請查詢視窗", "高親補助金申請查詢視窗", "一般補助金申請查詢視窗"}),
        .number = code("申請單號", "tradeno", nameFor(kind, "seekseapply%1"))
                      .acceptingUnknown()
                      .onLeave(describeNumber),
        .periodCaption = "查詢申請日期範圍",
        .conditions = {code("科目代號", "seitemno", "seekseitem").onChange(showName(itemName)),
                       keptName("科目名稱", itemName).shownWidth(30)},
        .search = searchIn(nameFor(kind, "SEAPPLY%1_V"), itemName),
        .resultList = "lookseapply",
    };
}

// Shows the year for every kind, since this single list also serves the scholarship search.
ResultList lookseapply()
{
    return {"申請單資料瀏覽", "SEAPPLY", applicationColumns(true)};
}

BrowseList browseListOf(Kind kind)
{
    BrowseList list{
        .caption = textFor(kind, {"獎助學金資料瀏覽", "高親補助金申請資料瀏覽", "一般補助金申請資料瀏覽"}),
        .rows =
            [kind](Store& store) {
                // The applicant and the handler both bring a field called salesname, so the
                // handler's is renamed salesname2; the columns and orders below tell them apart by
                // that name.
                return store.from(nameFor(kind, "SEAPPLY%1_V"))
                    .columns({"tradeno", "tradedate", "seitemno", "yearno"})
                    .join({"SEITEM", "seitemno", {"seitname"}})
                    .join({"SALES", "appuser", {"salesname"}, "salesno"})
                    .join({"SESALES", "wkuser", {"salesname as salesname2"}, "salesno"})
                    .rows();
            },
        .columns = {{"申請單號", "tradeno"},
                    {"申請日期", "tradedate"},
                    {"科目代號", "seitemno"},
                    {"科目名稱", "seitname"},
                    text("年度", "yearno").hidden(kind != Kind::Scholarship),
                    text("申請人員", "salesname").shownWidth(10),
                    text("經辦人員", "salesname2").shownWidth(10)},
        .orders = {{"申請單號", "tradeno"},
                   {"申請日期", "tradedate"},
                   {"科目代號", "seitemno"},
                   {"年度", "yearno"},
                   {"申請人員", "salesname"},
                   {"經辦人員", "salesname2"}},
        .findCaption = "速查",
        .anyColumnChooses = true,
    };
    // The year column is hidden for these kinds, so ordering by it is withdrawn as well, leaving
    // five of the six orders.
    if (kind != Kind::Scholarship)
        std::erase_if(list.orders, [](const BrowseList::Order& order) { return order.field == "yearno"; });
    return list;
}

// A line number takes precedence over an employee and is returned as typed, without checking that
// such a line exists; findLine deals with a number that is not in the grid.
void chooseLine(Screen& dialog)
{
    const Value employee = dialog.value("salesno");
    if (!dialog.value("line_no").isEmpty())
        return dialog.finish(dialog.value("line_no"));
    if (employee.isEmpty())
        throw Refusal("S 請至少輸入項次或員工編號才可進行查詢");
    const auto isTheirs = [&](const Record& line) { return line["salesno"] == employee; };
    dialog.finish(dialog.open("lookseapplyi", {.rows = dialog.opening().rows.value().where(isTheirs)}));
}

// Opened with the lines as they stand on screen; returns a line number.
Dialog seapplyisfmt()
{
    return {
        .caption = "明細速查視窗",
        .formSet = "stdforms",
        .body =
            Form{
                number("項　　次", "line_no").like("SEAPITEM", "line_no"),
                code("員工編號", "salesno", "seeksales").onLeave(showName(employeeName)),
                keptName("員工名稱", employeeName),
            },
        .confirm = chooseLine,
    };
}

// With line_no as its key, the list answers with a line number, the same kind of result as a
// number typed into the dialog.
ResultList lookseapplyi()
{
    return {
        .caption = "明細資料瀏覽",
        .table = "SEAPITEM",
        .columns = {{"項次", "line_no"},
                    {"單位", "mdeptno"},
                    lookedUp("單位名稱", "mdeptno", unitName),
                    {"員工代號", "salesno"},
                    lookedUp("員工名稱", "salesno", employeeName)},
        .key = "line_no",
    };
}

} // namespace

void registerApplicationSearch(Registry& screens)
{
    screens.add("seekseapply", seekseapply);
    screens.add("lookseapply", lookseapply);
    // The example needs rows as well, because chooseLine reads them from the opening.
    screens.add("seapplyisfmt", seapplyisfmt).example([](Store& store) {
        return Opening{.rows = store.from("SEAPITEM").rows()};
    });
    screens.add("lookseapplyi", lookseapplyi);
    // Each factory captures its kind by value, as it is called after the loop variable is gone.
    for (const Kind kind : applicationKinds) {
        screens.add(nameFor(kind, "seekseapply%1"), [kind] { return pickerOf(kind); });
        screens.add(nameFor(kind, "seapplysfmt%1"), [kind] { return queryOf(kind); });
        screens.add(nameFor(kind, "lookseapplybrs%1"), [kind] { return browseListOf(kind); });
    }
}

} // namespace semox::subsidy
