// The print screens of the period lists and of the statistics.

#include "subsidy/rules/period_lists.h"
#include "subsidy/rules/statistics.h"
#include "subsidy/screens/fields.h"
#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

const QString queryPeriod = "查詢期間 從";
const QString statisticsPeriod = "統計期間 從";

// Opens with the dates of the first and the last of these documents.
Range period(const QString& caption, const QString& documents)
{
    return dateRange(caption, "period").spanning(documents, "tradedate");
}

// The second argument is the name under which selectionOn reads the range back, and the same holds
// for items and units below. Renaming one means renaming it there.
Range employees()
{
    return codeRange("員工代號 從", "employees", "seeksales");
}

Range items()
{
    return codeRange("科目代號 從", "items", "seekseitem");
}

Range units()
{
    return codeRange("單位代號 從", "units", "seekmdept");
}

// A single unit, unlike the range of units(). It is not part of the line selection, so a report
// that uses it has to pass mdeptno to its rule itself.
Input oneUnit()
{
    return code("單位代號", "mdeptno", "seekmdept").hint("(空白表全部)");
}

// The first two orders are common to the lists, while the last two can be reworded. Only the
// captions change: the chosen number still becomes a ListOrder in orderIn, so each caption must
// keep the place of its enumerator.
Input listOrder(const QString& third = "科目代號+日期", const QString& fourth = "員工+科目代號")
{
    return options("排序方式", "order", {"依日期", "依員工+日期", third, fourth}).initially(1);
}

ListOrder orderIn(const Record& fields)
{
    return ListOrder(fields.integer("order"));
}

// Every body given to periodReport needs a period and an employee range, because these are read
// without asking whether they exist.
LineSelection selectionOn(Screen& screen)
{
    const auto ifAsked = [&](const QString& range) {
        // Looks for the field of the range's beginning to learn whether the form has that range.
        // The allocation list asks for units but not items, so its items stay nullopt while its
        // units hold a range.
        return screen.record().schema().has(Range::beginning(range)) ? std::optional(screen.codeRange(range))
                                                                     : std::nullopt;
    };
    // Filled by position, items before units. Both are optional code ranges, so swapping them
    // would still compile and select the wrong lines.
    return {screen.period("period"), screen.codeRange("employees"), ifAsked("items"), ifAsked("units")};
}

using Rule = std::function<Report(Store&, const LineSelection&, const Record& fields)>;

// The rule is captured by value, since it runs when the clerk prints, long after this function has
// returned. The fields are read at that moment too, so it sees the latest answers.
PrintScreen periodReport(const QString& caption, const Form& body, Rule rule)
{
    return {
        .caption = caption,
        .body = body,
        .run =
            [rule](Screen& screen, const Output& output) {
                output(rule(screen.store(), selectionOn(screen), screen.record()));
            },
    };
}

PrintScreen pdayseapy()
{
    return periodReport("期間補助金未發放明細表",
                        {period(queryPeriod, "SEAPPLY"), employees(), items(), oneUnit(),
                         tick("未領明細表", "open").initially(true), listOrder()},
                        [](Store& store, const LineSelection& selection, const Record& fields) {
                            // No unit range is on this form, so the selection leaves units open
                            // and the single unit goes in as an argument of its own, blank for
                            // all.
                            return applicationList(store, selection, fields.text("mdeptno"), orderIn(fields),
                                                   fields.logical("open"));
                        });
}

PrintScreen pdaysepay()
{
    return periodReport("期間補助發放明細表",
                        {period(queryPeriod, "SEPAY"), employees(), items(), oneUnit(), listOrder()},
                        [](Store& store, const LineSelection& selection, const Record& fields) {
                            return payoutList(store, selection, fields.text("mdeptno"), orderIn(fields));
                        });
}

PrintScreen pdaysebpay()
{
    return periodReport(
        "期間福利金撥入明細表",
        {period(queryPeriod, "SEBPAY"), employees(), units(), listOrder("單位代號+日期", "單位代號+員工")},
        [](Store& store, const LineSelection& selection, const Record& fields) {
            return allocationList(store, selection, orderIn(fields));
        });
}

PrintScreen ptotapy()
{
    return periodReport("補助發放分析統計表", {period(queryPeriod, "SEAPPLY"), employees(), items(), units()},
                        [](Store& store, const LineSelection& selection, const Record&) {
                            return subsidyTotals(store, selection);
                        });
}

PrintScreen ptotbpay()
{
    return periodReport("員工福利金撥入統計表", {period(statisticsPeriod, "SEBPAY"), employees(), units()},
                        [](Store& store, const LineSelection& selection, const Record&) {
                            return allocationTotals(store, selection);
                        });
}

// A blank or unknown code takes both names from a blank SEITEM record, so those of the code before
// do not linger. The report name remains a field of its own, and whatever it holds when printing
// is what counts.
void showItem(Screen& screen, Record& fields)
{
    Store& store = screen.store();
    fields.take(store.find("SEITEM", "seitemno", fields["seitemno"]).value_or(store.blank("SEITEM")),
                {"seitname", "serptname"});
}

PrintScreen ptotapym()
{
    return periodReport("單位補助金統計分析表",
                        {period(statisticsPeriod, "SEAPPLY"), employees(), units(),
                         code("科目代號", "seitemno", "seekseitem").onLeave(showItem),
                         keptName("科目名稱", itemName).shownWidth(40),
                         text("報表名稱", "serptname").like("SEITEM", "serptname").shownWidth(40),
                         options("資料來源", "lines", {"申請", "發放"}).initially(1)},
                        [](Store& store, const LineSelection& selection, const Record& fields) {
                            // The item code and the report name are both handed on, and the source
                            // chosen, applications or payouts, becomes a UnitTotalsOf::Lines by
                            // its number.
                            return unitTotals(store, selection,
                                              {fields.text("seitemno"), fields.text("serptname"),
                                               UnitTotalsOf::Lines(fields.integer("lines"))});
                        });
}

PrintScreen ptcapy()
{
    return periodReport(
        "單位獎助金校別統計",
        {period(queryPeriod, "SEAPPLY"), employees(), units(), items(), tick("針對已撥金額統計", "paid")},
        [](Store& store, const LineSelection& selection, const Record& fields) {
            return schoolLevelTotals(store, selection, fields.logical("paid"));
        });
}

} // namespace

void registerPeriodReports(Registry& screens)
{
    screens.add("pdayseapy", pdayseapy);
    screens.add("pdaysepay", pdaysepay);
    screens.add("pdaysebpay", pdaysebpay);
    screens.add("ptotapy", ptotapy);
    screens.add("ptotbpay", ptotbpay);
    // The example takes its item from the application lines and not from SEITEM, where the lowest
    // code might be one that nobody has applied for.
    screens.add("ptotapym", ptotapym).example([](Store& store) {
        return Opening{.values = {{"seitemno", store.from("SEAPITEM").lowest("seitemno")}}};
    });
    screens.add("ptcapy", ptcapy);
}

} // namespace semox::subsidy
