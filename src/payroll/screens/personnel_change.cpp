// The personnel change, which moves an employee to another department, unit, title, shift or grade.

#include "masters/rules/shifts.h"
#include "payroll/rules/changes.h"
#include "payroll/screens/change_frame.h"
#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// The fields on the two sides pair up by their first letter: o for the value before the change, n
// for the value after it. The side before is given as bare captions and fields, while the side
// after carries the pickers and hooks.
Item values()
{
    // The "n" makes the lookup work on the new department's fields rather than the old one's. The
    // hook is attached to both change and leave of ndeptno, and the name field beside it is
    // read-only, so the clerk cannot type a name that differs from the code.
    const Hook showDepartment = [](Screen& screen, Record& change) {
        nameDepartment(screen.store(), change, "n");
    };
    const Hook showUnit = [](Screen& screen, Record& change) { nameUnit(screen.store(), change, "n"); };
    return beforeAndAfter(
        {
            {"部門代號", "odeptno"},
            {"部門名稱", "odtname"},
            {"職        稱", "opos"},
            {"英文職稱", "oepos"},
            {"上班班別", "owktype"},
            {"職等代號", "ojobno"},
            {"單位代號", "omdeptno"},
            {"單位名稱", "omdtname"},
        },
        {
            suggested("部門代號", "ndeptno", codesWithNames({"DEPT", "deptno", "deptname"}))
                .onChange(showDepartment)
                .onLeave(showDepartment),
            text("部門名稱", "ndtname").readOnly(),
            text("職        稱", "npos"),
            text("英文職稱", "nepos"),
            suggested("上班班別", "nwktype", codesWithNames(masters::shiftTimes)),
            suggested("職等代號", "njobno", codesWithNames({"JOBGRADE", "jobno", "jobgrade"})),
            code("單位代號", "nmdeptno", "seekmdept").onChange(showUnit).onLeave(showUnit),
            text("單位名稱", "nmdtname").readOnly(),
        });
}

ChangeFrame frame()
{
    // The frame holds what sets this change document apart from others built on the same frame.
    // The values are passed as a function, not as a finished item, so registering the windows does
    // not yet build the fields. The two callbacks only fetch the store from the screen and leave
    // the work to the payroll rules.
    return {
        .caption = "員工人事調整",
        .counter = counters::personnelChange,
        .windows = {"salesmv", "seeksalmv", "salmvfmt", "looksalmv", "looksmvbrs", "psalmv"},
        .values = values,
        .onEmployee = [](Screen& screen, Record& change,
                         const Record& employee) { fillPersonnelChange(screen.store(), change, employee); },
        .save = [](Screen& screen, Document& document) { savePersonnelChange(screen.store(), document); },
        .browseColumns = {{"序號", "tradeno"},
                          {"員工代號", "salesno"},
                          {"員工名稱", "salesname"},
                          {"異動日期", "tradedate"},
                          {"調整前部門", "odtname"},
                          {"調整前英文職稱", "oepos"},
                          {"調整前班別", "owktype"},
                          {"調整前職稱", "opos"},
                          {"調整前職等代號", "ojobno"},
                          {"調整後部門", "ndtname"},
                          {"調整後英文職稱", "nepos"},
                          {"調整後職等代號", "njobno"},
                          {"調整後班別", "nwktype"},
                          {"調整後職稱", "npos"}},
        .browseOrders = {{"序號", "tradeno"},
                         {"員工代號", "salesno"},
                         {"員工名稱", "salesname"},
                         {"異動日期", "tradedate"}},
    };
}

} // namespace

void registerPersonnelChange(Registry& screens)
{
    registerFrame(screens, frame());
    // This name also stands last in the frame's window list, so the two must stay the same. The
    // report takes the same counter as the frame.
    screens.add("psalmv", [] {
        return periodReport("期間員工人事調整查詢", counters::personnelChange, personnelChanges);
    });
}

} // namespace semox::payroll
