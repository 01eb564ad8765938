// The card's page of remarks and attendance totals, and the dialog that recounts them.

#include "masters/rules/attendance.h"
#include "masters/screens/card/pages.h"

namespace semox::masters {

namespace {

enum class Recount { Clear = 1, Sum = 2 };

// It is called after the pay item that the installation deducts for it.
Input timesCounted(PayRole role, const QString& usualCaption, QString field)
{
    const auto caption = [=](Screen& card) {
        const QString item = installedOptions().slot(role);
        const QString name = card.store().lookup("SITEM", "sitemno", item, "itemname").text();
        return name.isEmpty() ? usualCaption : withoutTrailingBlanks(big5::left(name, 10));
    };
    return number(usualCaption, std::move(field)).captionFrom(caption).shownWidth(9).hint("次");
}

Input hours(QString caption, QString field)
{
    return number(std::move(caption), std::move(field)).shownWidth(9);
}

Input siteKind(int number)
{
    return dayCount(attendanceKindName(installedOptions(), number), "dother" + QString::number(number));
}

void recount(Screen& card)
{
    const auto dialog = card.visit("getsawk");
    if (!dialog->result())
        return;
    if (Recount(dialog->value("recount").integer()) == Recount::Sum)
        recountAttendance(card.store(), card.record(), dialog->period("period"));
    else
        clearAttendance(card.record());
    card.focus("workday");
}

} // namespace

Item remarksPage()
{
    return Form{
        heading("出勤累計"),
        Row{dayCount("出勤天數", "workday"), timesCounted(PayRole::Lateness, "遲       到", "latert"),
            timesCounted(PayRole::LeavingEarly, "早       退", "earlyt")},
        Row{hours("1類加班(H)", "ot1h"), hours("2類加班(H)", "ot2h"), hours("3類加班(H)", "ot3h"),
            hours("假日加班(H)", "ot4h")},
        Row{dayCount("病假天數", "sday"), dayCount("事假天數", "eday"), dayCount("喪假天數", "dday"),
            dayCount("公傷假天數", "hday")},
        Row{dayCount("公假天數", "fday"), dayCount("特休假天數", "spdayt"), dayCount("婚假天數", "maday"),
            dayCount("產假天數", "pday")},
        Row{siteKind(1), siteKind(2), Item(),
            Command{.caption = "重新計算",
                    .action = recount,
                    .icon = look::Icon::Calculator,
                    .tip = "按此鍵可將[出勤累計]重新計算或歸零",
                    .onlyWhileEditing = true}},
        heading("其他"),
        memo("備        註", "remark").phrases(),
    };
}

Dialog getsawk()
{
    return {
        .caption = "出勤累計重新計算視窗",
        .body = Form{dateRange("出勤期間 從", "period").spanning("WKDITEM", "tradedate"),
                     options("計算類別", "recount", {"歸零", "累計"}).initially(int(Recount::Clear))},
        .confirm = accept,
    };
}

} // namespace semox::masters
