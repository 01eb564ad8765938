/*
 * Builds the windows of a change document from one ChangeFrame and offers layout pieces for its
 * values and its report. The entry screen refers to the picker, browse list, query window and
 * report by the names in frame.windows, so those names must be the ones under which the windows
 * are registered. All the windows built here work on the table frame.counter.documents or on a
 * view named after it. What differs between documents comes in through the frame's functions:
 * values lays out the body, onEmployee reacts to the employee found, and save writes the document.
 */
#include "payroll/screens/change_frame.h"

#include "payroll/screens/change_query.h"

namespace semox::payroll {

namespace {

Input employeeCode(const ChangeFrame& frame)
{
    const auto takeEmployee = [frame](Screen& screen, Record& change) {
        // With a blank or unknown code nothing is copied and onEmployee is not called, so
        // onEmployee can count on an employee on file. The name is taken first, and the document
        // handed over already has it.
        if (change.isEmpty("salesno"))
            return;
        if (const auto employee = screen.store().find("SALES", "salesno", change["salesno"]))
            frame.onEmployee(screen, change.take(*employee, {"salesname"}), *employee);
    };
    return code("員工代號:", "salesno", "seeksales")
        .enabledIf([open = frame.editMayChangeEmployee](Screen& screen, const Record&) {
            // The code is shut only while an existing document is edited, and even then
            // editMayChangeEmployee opens it.
            return open || screen.mode() != Mode::Edit;
        })
        .onLeave(takeEmployee);
}

EntryScreen entryScreen(const ChangeFrame& frame)
{
    return {
        .caption = frame.caption,
        .document = {frame.counter.documents},
        .counter = frame.counter,
        .proposesTypedNumber = true,
        .body =
            Column{
                Form{
                    mainKey("序        號:", "tradeno", frame.windows.picker),
                    Row{employeeCode(frame), text("中文姓名:", "salesname").readOnly(),
                        date(frame.dateCaption + ":", "tradedate").todayWhenEmpty()},
                },
                frame.values(),
            },
        .browse = frame.windows.browseList,
        .print = frame.windows.report,
        .write = frame.save,
        .onQuery =
            [query = frame.windows.query](EntryWindow& screen) {
                const auto window = screen.visit(query);
                // search() finishes without a result when the number itself was typed, and the
                // window's own field then supplies it.
                screen.showKey(window->result().value_or(window->value("tradeno")));
            },
        .texts = {.saveFailed = "S存檔不成功,請重存!", .goOn = "Y存檔完成,是否繼續"},
        .goOn = EntryScreen::GoOn::AfterNew,
    };
}

// Shared by the picker and the result list, which differ only in the heading of the number.
std::vector<Input> headerColumns(const ChangeFrame& frame, const QString& numberHeading)
{
    return {{numberHeading, "tradeno"},
            {"員工代號", "salesno"},
            {"員工名稱", "salesname"},
            {frame.dateCaption, "tradedate"}};
}

} // namespace

void registerFrame(Registry& screens, const ChangeFrame& frame)
{
    const QString table = frame.counter.documents;
    // These lambdas run after registerFrame has returned, so they hold copies of the frame and not
    // the reference.
    screens.add(frame.windows.entry, [=] { return entryScreen(frame); });
    screens.add(frame.windows.query, [=] { return queryWindow(frame); });
    screens.add(frame.windows.picker, [=] {
        // The picker reads the table's name with "_SV" added, so each document table needs such a
        // view beside it.
        return Picker{frame.caption + "資料選擇視窗", table + "_SV", headerColumns(frame, "序        號")};
    });
    screens.add(frame.windows.resultList, [=] {
        return ResultList{frame.caption + "資料瀏覽", table, headerColumns(frame, "序    號")};
    });
    screens.add(frame.windows.browseList, [=] {
        // The rows are a function, so the documents are read when the list calls it and not at
        // registration.
        return BrowseList{.caption = frame.caption + "資料瀏覽",
                          .rows = [table](Store& store) { return store.from(table).rows(); },
                          .columns = frame.browseColumns,
                          .orders = frame.browseOrders};
    });
}

Item beforeAndAfter(std::vector<Input> before, const std::vector<Item>& after)
{
    // The inputs were passed by value, so making them read-only leaves the caller's own alone.
    std::vector<Item> fixed;
    for (Input& input : before)
        fixed.push_back(input.readOnly());
    return Row{Group{"調 整 前 :", Form(fixed)}, Group{"調 整 後 :", Form(after)}};
}

Range documentPeriod(const Counter& counter)
{
    return dateRange("查詢期間 從", "period").spanning(counter.documents, "tradedate");
}

PrintScreen periodReport(const QString& caption, const Counter& counter,
                         Report (*rule)(Store&, const ChangeConditions&))
{
    return {
        .caption = caption,
        .body =
            Form{
                documentPeriod(counter),
                codeRange("員工代號 從", "employees", "seeksales"),
                options("排序方式", "order", {"依日期", "依員工"}).initially(1),
            },
        .run =
            [rule](Screen& screen, const Output& output) {
                // The chosen number is cast straight to ChangeOrder, so the captions must keep the
                // order of its values. The names "period", "employees" and "order" must match the
                // fields in the body.
                output(rule(screen.store(), {screen.period("period"), screen.codeRange("employees"),
                                             ChangeOrder(screen.value("order").integer())}));
            },
    };
}

} // namespace semox::payroll
