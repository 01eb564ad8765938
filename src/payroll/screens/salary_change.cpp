// The salary change: an employee's pay data before and after.

#include "payroll/rules/salary_change.h"
#include "masters/rules/options.h"
#include "masters/rules/pay_rights.h"
#include "payroll/screens/change_frame.h"
#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// The two flags are read in opposite senses: pricesByItem being set hides the kind and grade,
// while the pension wage is hidden when visibleAmounts does not grant it, hence the negation.
HiddenPay hiddenPay()
{
    return {.kindAndGrade = masters::Options(session().flags()).pricesByItem(),
            .pensionWage = !masters::visibleAmounts(session()).pensionWage};
}

// Runs when the clerk leaves the new base pay. The tests go from left to right, so the question
// appears only for a base pay that is filled in and differs from the old one: with 30000 before,
// leaving 30000 asks nothing and 32000 asks. Answering no leaves the change untouched.
void offerGrades(Screen& screen, Record& change)
{
    if (change.isEmpty("nsalaryb") || change["nsalaryb"] == change["osalaryb"] ||
        !ask("Y是否重新代入勞健保保額及勞退提繳工資?"))
        return;
    proposeGrades(screen.store(), screen.flags(), change);
    screen.focus("ninsu");
}

Item values()
{
    // Read once and used for both halves, so that a field hidden before the change is hidden after
    // it too. Since the frame holds this function rather than its result, the session is consulted
    // when the fields are built, not when the windows are registered.
    const HiddenPay hidden = hiddenPay();
    return beforeAndAfter(
        {
            {"薪 資 別", "ostype"},
            {"底    薪", "osalaryb"},
            {"勞保保額", "oinsu"},
            {"健保保額", "oheainsu"},
            {"扶養人數", "opeo1"},
            {"眷口人數", "opeo2"},
            text("身份別代號", "okindno").hidden(hidden.kindAndGrade),
            text("職等代號", "ojobno").hidden(hidden.kindAndGrade),
            tick("勞退提撥舊制", "ooldmk"),
            number("勞退提繳工資", "oretlabor").concealed(hidden.pensionWage),
        },
        {
            options("薪 資 別", "nstype", masters::salaryTypes),
            number("底    薪", "nsalaryb").onLeave(offerGrades),
            number("勞保保額", "ninsu"),
            number("健保保額", "nheainsu"),
            number("扶養人數", "npeo1"),
            number("眷口人數", "npeo2"),
            code("身份別代號", "nkindno", "seekkind").hidden(hidden.kindAndGrade),
            suggested("職等代號", "njobno", codesWithNames({"JOBGRADE", "jobno", "jobgrade"}))
                .hidden(hidden.kindAndGrade),
            tick("勞退提撥舊制", "noldmk").hint("(新制勿勾)"),
            number("勞退提繳工資", "nretlabor").concealed(hidden.pensionWage),
        });
}

ChangeFrame frame()
{
    return {
        .caption = "員工薪資調整",
        .counter = counters::salaryChange,
        .windows = {"paymv", "seekpaymv", "paymvfmt", "lookpaymv", "lookpaymvbrs", "ppaymv"},
        .values = values,
        .onEmployee =
            [](Screen& screen, Record& change, const Record& employee) {
                // The hidden fields are worked out again for each employee filled in, and handed
                // to the rule along with the change, so the rule knows what the clerk cannot see
                // on this screen.
                fillSalaryChange(screen.flags(), change, employee, hiddenPay());
            },
        .save = [](Screen& screen,
                   Document& document) { saveSalaryChange(screen.store(), screen.flags(), document); },
        .browseColumns = {{"序   號", "tradeno"},
                          {"員工代號", "salesno"},
                          {"中文姓名", "salesname"},
                          {"異動日期", "tradedate"},
                          {"調整後身份別", "nkindno"},
                          {"調整後職等", "njobno"}},
        .browseOrders = {{"序號", "tradeno"},
                         {"員工代號", "salesno"},
                         {"中文姓名", "salesname"},
                         {"異動日期", "tradedate"}},
    };
}

} // namespace

void registerSalaryChange(Registry& screens)
{
    registerFrame(screens, frame());
    // The name must match the last one in the frame's window list.
    screens.add("ppaymv",
                [] { return periodReport("期間員工薪資調整查詢", counters::salaryChange, salaryChanges); });
}

} // namespace semox::payroll
