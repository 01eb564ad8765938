// The leaving document, which also records unpaid leave.

#include "payroll/rules/changes.h"
#include "payroll/screens/change_frame.h"
#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// The part of the document below the header; "leftype" tells leaving from unpaid leave.
Item values()
{
    return Group{{},
                 Form{
                     Row{options("資料型態", "leftype", {"離職", "留職停薪"}), date("終止日期:", "backdate")},
                     memo("原        因:", "remark1").lines(6),
                     memo("備        註:", "remark2").lines(6).phrases(),
                 }};
}

// The cursor passes over the date, which is filled as if it had been there: without a date the document
// would leave the employee in service.
void goToReason(Screen& screen, Record& leaving, const Record&)
{
    // A date already entered is kept, which matters when an existing document is edited and its
    // employee's code is left again.
    if (leaving.isEmpty("tradedate"))
        leaving.set("tradedate", session().today());
    screen.focus("remark1");
}

ChangeFrame frame()
{
    // The window names follow the order of WindowNames: entry, picker, query, result list, browse
    // list, report. So "seekleft" is the picker and "saleftfmt" the query window. With
    // findsByIdNumber off, the query offers the number, code and name only.
    return {
        .caption = "員工離職調整",
        .counter = counters::leaving,
        .windows = {"saleft", "seekleft", "saleftfmt", "lookleft", "looksaleftbrs", "psaleft"},
        .dateCaption = "離職日期",
        .editMayChangeEmployee = true,
        .findsByIdNumber = false,
        .values = values,
        .onEmployee = goToReason,
        .save = [](Screen& screen, Document& document) { saveLeaving(screen.store(), document); },
        .browseColumns = {{"序     號", "tradeno"},
                          {"離職日期", "tradedate"},
                          {"員工代號", "salesno"},
                          {"中文姓名", "salesname"}},
        .browseOrders = {{"序號", "tradeno"},
                         {"離職日期", "tradedate"},
                         {"員工代號", "salesno"},
                         {"中文姓名", "salesname"}},
    };
}

PrintScreen psaleft()
{
    return {
        .caption = "期間員工離職調整查詢",
        .body = Form{documentPeriod(counters::leaving),
                     options("資料型態", "kind", leavingChoiceNames).initially(1)},
        .run =
            [](Screen& screen, const Output& output) {
                // The number chosen is cast to LeavingChoice, so leavingChoiceNames must list its
                // captions in the order of that enum's values.
                output(leavings(screen.store(), screen.period("period"),
                                LeavingChoice(screen.value("kind").integer())));
            },
    };
}

} // namespace

void registerLeaving(Registry& screens)
{
    // registerFrame leaves out the report, so it is added separately, under the same name that
    // frame() gives as its last window; the entry screen's print command relies on that match.
    registerFrame(screens, frame());
    screens.add("psaleft", psaleft);
}

} // namespace semox::payroll
