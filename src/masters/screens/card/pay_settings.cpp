// The card's page of placement, pay, insurance, tax, pension and leave.

#include "masters/rules/pay_items.h"
#include "masters/rules/pay_rights.h"
#include "masters/rules/seniority.h"
#include "masters/rules/shifts.h"
#include "masters/screens/card/pages.h"

namespace semox::masters {

namespace {

constexpr int nameBytes = 14;

// A list of a code table that also takes a typed code.
Input codeList(QString caption, const Lookup& names)
{
    return suggested(std::move(caption), names.key, codesWithNames(names));
}

Item codeListWithName(QString caption, const Lookup& names)
{
    return Joined{codeList(std::move(caption), names), lookedUp("", names.key, names).shownWidth(nameBytes)};
}

Item codeWithName(QString caption, const Lookup& names, QString picker)
{
    return Joined{code(std::move(caption), names.key, std::move(picker)),
                  lookedUp("", names.key, names).shownWidth(nameBytes)};
}

// Unlike the other names, the bank's is stored with the employee.
Item bank()
{
    const auto copyName = [](Screen& card, Record& employee) {
        const Value& bankno = employee["bankno"];
        employee.set("bankname",
                     bankno.isEmpty() ? "" : card.store().lookup("BANK", "bankno", bankno, "bankname"));
    };
    return Joined{
        codeList("銀行", {"BANK", "bankno", "bankname"}).shownWidth(10).onChange(copyName).onLeave(copyName),
        text("", "bankname").readOnly().shownWidth(nameBytes)};
}

Choices taxMethods()
{
    Choices choices;
    for (const char* method : {"1.不要", "2.要-固定", "3.要-比率"})
        choices.push_back({method, method});
    return choices;
}

Item seniority()
{
    const auto computed = [](int YearsAndMonths::*part) {
        const auto count = [part](Screen&, const Record& employee) {
            return getcalynew(employee.date("startdate"), session().today()).*part;
        };
        return shown("", count).like("SALES", "tmonth");
    };
    const auto days = [](Screen&, const Record& employee) {
        return daysOfService(employee.date("startdate"), session().today());
    };
    const Options options = installedOptions();
    std::vector<Item> parts;
    if (!options.computesSeniority())
        parts = {number("年資", "tyear").hint("年 "), number("", "tmonth").hint("月")};
    if (!options.typesSeniority()) {
        Input years = computed(&YearsAndMonths::years).hint("年 ");
        years.traits().caption = parts.empty() ? "年資" : "計算";
        parts.insert(parts.end(), {years, computed(&YearsAndMonths::months).hint("月"),
                                   shown("＝", days).like("SALES", "tduring").hint("天")});
    }
    return Joined(parts);
}

void proposeFromSalary(Screen& card, Record& employee)
{
    proposeGrades(employee, Statutory(card.store(), card.flags()));
}

} // namespace

Item paySettingsPage()
{
    const VisibleAmounts visible = visibleAmounts(session());
    constexpr int longText = 28;
    constexpr int lastColumn = 18;
    return Form{
        heading("任職"),
        Row{codeListWithName("部門", {"DEPT", "deptno", "deptname"}),
            codeListWithName("職等", {"JOBGRADE", "jobno", "jobgrade"}),
            text("中文職稱", "posin").phrases().shownWidth(lastColumn)},
        Row{codeWithName("單位代號", {"MDEPT", "mdeptno", "mdeptname"}, "seekmdept"),
            codeWithName("身份別代號", {"KIND", "kindno", "kindname"}, "seekkind"),
            text("英文職稱", "eposin").phrases().shownWidth(lastColumn)},
        Row{Joined{suggested("上班班別", "worktype", codesWithNames(shiftTimes)), tick("上班刷卡", "kclock"),
                   tick("福利委員", "enjchk")},
            text("福委職務", "enjwork").shownWidth(longText),
            text("英文姓名", "esalesname").shownWidth(lastColumn)},
        heading("薪資、保險與稅"),
        Row{options("薪資別", "salarytype", salaryTypes), options("發薪方式", "paytype", payPeriods),
            date("最近調薪日", "lastsdd").todayWhenEmpty()},
        // The cursor goes from the salary to the first of the amounts that it proposes.
        Row{number("底薪", "salaryb").concealed(!visible.salary).onLeave(proposeFromSalary),
            Joined{number("勞退提繳工資", "retlabor").concealed(!visible.pensionWage),
                   tick("勞退提撥舊制", "oldmk")},
            number("舊制保留年資", "oldtyear")},
        Row{number("勞保保額", "laboinsu").concealed(!visible.insured),
            number("健保保額", "healinsu").concealed(!visible.insured),
            date("加保日期", "labordate").todayWhenEmpty()},
        Row{Joined{number("全勤獎金", "allbon"), tick("計全勤", "allpre"), tick("計加班", "ot")},
            text("勞退提撥帳號", "retaccno")},
        Row{dropDown("課稅方式", "taxtype", taxMethods()), number("固定稅額", "tax"),
            number("比率", "taxrate")},
        heading("領薪"),
        Row{options("領薪方式", "trantype", payMethods), bank(),
            text("轉帳帳號", "account").shownWidth(lastColumn)},
        Row{text("戶名", "accname"), text("收款名稱", "rbkname").shownWidth(longText),
            text("收款代號", "rbankno").shownWidth(lastColumn)},
        heading("年資與休假"),
        Row{dayCount("目前特未休", "spday"), seniority()},
        Row{dayCount("本期應休特休", "spdaydue").hint("天").hidden(installedOptions().hidesLeaveDue()),
            Joined{date("停薪期間從", "npbdate").todayWhenEmpty(), date("至", "npedate").todayWhenEmpty(),
                   tick("留職停薪", "npaytype")}},
    };
}

} // namespace semox::masters
