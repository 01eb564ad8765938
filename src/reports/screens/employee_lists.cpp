// The print screens of the staff, contact, committee and birthday lists.

#include "reports/rules/employee_lists.h"
#include "reports/screens/screens.h"

namespace semox::reports {

namespace {

// The name employees is the key under which selection and the run functions read this range, so a
// change has to be made in all of them.
Range employees()
{
    return codeRange("員工代號 從", "employees", "seeksales");
}

Range departments()
{
    return codeRange("部門代號 從", "departments", "seekdept");
}

Range grades()
{
    return codeRange("職等代號 從", "grades", "seekjobg");
}

// The chosen number, counted from 1, becomes a masters::Employment in selection, so the names must
// follow that enum.
Input employment()
{
    return options("資料型態", "employment", masters::employmentNames).initially(1);
}

// Offers the names up to last: Code is 2 and gives two choices, Grade is 6 and gives all six. The
// chosen number is cast back to ListOrder, so names and enum must keep the same order.
Input orders(ListOrder last)
{
    return options("排序方式", "order", listOrderNames.first(int(last))).initially(1);
}

// Needs all three ranges on the form. psalsrv calls it directly, having no employment box.
EmployeeSelection selection(Screen& screen, masters::Employment employment)
{
    return {screen.codeRange("employees"), screen.codeRange("departments"), screen.codeRange("grades"),
            employment};
}

// Only for forms that contain employment().
EmployeeSelection selection(Screen& screen)
{
    return selection(screen, masters::Employment(screen.value("employment").integer()));
}

PrintScreen psales()
{
    Range years = numberRange("年        資 從", "years", "年  至").both([](Input& box) { box.width(4); });
    years.to.hint("年  " + blankMeansAll);
    // The hint goes on the end box alone, since a period without an end admits everybody.
    Range born = dateRange("出生日期 從", "born");
    born.to.hint(blankMeansAll);
    return {
        .caption = "員工基本資料表列印",
        .modal = true,
        .body =
            Form{employees(), departments(), grades(), years, born, employment(), orders(ListOrder::Grade)},
        .run =
            [](Screen& screen, const Output& output) {
                // Range::beginning and Range::end give the names of the two boxes that numberRange
                // made from years.
                output(staffList(screen.store(), screen.flags(), session().today(),
                                 {.selection = selection(screen),
                                  .order = ListOrder(screen.value("order").integer()),
                                  .seniority = {screen.value(Range::beginning("years")).integer(),
                                                screen.value(Range::end("years")).integer()},
                                  .born = screen.period("born")}));
            },
    };
}

PrintScreen psaltel()
{
    return {
        .caption = "員工基本資料表列印",
        .modal = true,
        .body = Form{employees(), departments(), grades(), employment(), orders(ListOrder::Code)},
        .run =
            [](Screen& screen, const Output& output) {
                // The cast yields Department or Code, the two orders this form offers.
                output(contactList(screen.store(), selection(screen),
                                   ListOrder(screen.value("order").integer())));
            },
    };
}

PrintScreen psalsrv()
{
    return {
        .caption = "福利委員明細表",
        .modal = true,
        .body = Form{employees(), departments(), grades()},
        .run =
            [](Screen& screen, const Output& output) {
                // The form does not ask for the employment; Serving is fixed here.
                output(committeeList(screen.store(), selection(screen, masters::Employment::Serving)));
            },
    };
}

PrintScreen pbirth()
{
    // The month starts as two digits, 04 in April, and may be blanked to list all months.
    return {
        .caption = "員工生日名冊列印",
        .modal = true,
        .body =
            Form{
                employees(),
                text("生日月份", "month").width(2).initially(session().today().toString("MM")),
                code("部        門", "deptno", "seekdept").hint(blankMeansAll),
                suggested("職等代號", "jobno", codesWithNames({"JOBGRADE", "jobno", "jobgrade"}))
                    .like("JOBGRADE", "jobno")
                    .hint(blankMeansAll),
                number("生日禮金", "gift").like("SALES", "salaryb"),
            },
        .run =
            [](Screen& screen, const Output& output) {
                // The date comes from the session, as does the proposed month, so both follow the
                // same calendar.
                output(birthdayList(screen.store(), screen.flags(), session().today(),
                                    {.employees = screen.codeRange("employees"),
                                     .month = screen.value("month").text(),
                                     .deptno = screen.value("deptno").text(),
                                     .jobno = screen.value("jobno").text(),
                                     .gift = screen.value("gift").number()}));
            },
    };
}

} // namespace

void registerEmployeeLists(Registry& screens)
{
    // The functions are passed uncalled; each call of one builds a new form with the defaults of
    // that moment.
    screens.add("psales", psales);
    screens.add("psaltel", psaltel);
    screens.add("psalsrv", psalsrv);
    screens.add("pbirth", pbirth);
}

} // namespace semox::reports
