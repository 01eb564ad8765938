// The employee card's frame, and its print window.

#include "masters/rules/card_report.h"
#include "masters/screens/card/pages.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

EntryScreen sales()
{
    return {
        .caption = "員工資料建立系統",
        .document = cardShape,
        .body =
            Column{
                Row{mainKey("員工代號", "salesno", "seeksales").upperCase(), text("中文姓名", "salesname"),
                    creationDate(), stretch(),
                    tick("已轉出", "leftmark").tip("點選此鈕,開窗及瀏覽不會顯示此筆資料")},
                Pages{
                    Page{"基本資料", basicsPage()},
                    Page{"薪資設定", paySettingsPage()},
                    Page{"薪資項目", payItemsPage()},
                    Page{"詳細資料", detailsPage()},
                    Page{"工作經歷", previousJobsPage()},
                    Page{"家庭背景", familyPage()},
                    Page{"教育訓練", trainingPage()},
                    Page{"備註", remarksPage()},
                    Page{"附件", attachmentsPage()},
                },
            },
        .query = "salesfmt",
        .browse = "looksalesbrs",
        .print = "psalfmt",
        .blankQueryShowsFirst = true,
        .onNew = [](EntryWindow& card) { card.set("salarytype", int(PayRole::MonthlyPay)); },
        .write =
            [](EntryWindow& screen, Document& card) {
                saveCard(screen.store(), card, installedOptions(), session().today());
            },
    };
}

PrintScreen psalfmt(const Opening& opening)
{
    return {
        .caption = "員工資料列印視窗",
        .body = text("員工代號", "salesno").like("SALES", "salesno").initially(opening.start).readOnly(),
        .run =
            [](Screen& screen, const Output& output) {
                const auto employee = screen.store().find("SALES_V", "salesno", screen.value("salesno"));
                if (!employee)
                    throw Refusal("W此資料不在檔內");
                output(cardReport(*employee, session()));
            },
    };
}

} // namespace

void registerCard(Registry& screens)
{
    screens.add("sales", sales);
    screens.add("psalfmt", psalfmt).exampleFrom("SALES_V", "salesno");
    screens.add("salidno", salidno);
    screens.add("salidmk", salidmk);
    screens.add("getstur", getstur);
    screens.add("getsawk", getsawk);
}

} // namespace semox::masters
