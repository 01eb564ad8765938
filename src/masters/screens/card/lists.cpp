// The card's pages that are plain lists: previous jobs, family, training and attachments.

#include "masters/screens/card/pages.h"

namespace semox::masters {

Item previousJobsPage()
{
    return Lines{"SACOM_V",
                 {{"項次", "line_no"},
                  {"任職機構名稱", "befcom"},
                  {"起", "befstart"},
                  {"訖", "befend"},
                  {"任職單位", "befdept"},
                  {"職務", "befposin"},
                  {"待遇", "befpay"},
                  {"離職原因", "befrem"}}};
}

Item familyPage()
{
    return Lines{"SAFAM_V",
                 {{"項次", "line_no"},
                  text("稱謂", "famp").shownWidth(5),
                  text("姓名", "famname").shownWidth(8),
                  dropDown("存/歿", "famlive", Choices{{"存", "存"}, {"歿", "歿"}}),
                  {"出生日期", "fambdate"},
                  text("職業", "famposn").shownWidth(6),
                  {"就職或就學機關", "famcom"},
                  tick("眷", "faminsu"),
                  text("身份證號", "famidno").upperCase(),
                  {"加保日期", "insubdate"},
                  {"退保日期", "insuedate"},
                  number("福利扣抵", "famdis").shownWidth(7)}};
}

Item trainingPage()
{
    return Lines{"SATRAN_V",
                 {{"項次", "line_no"},
                  {"訓練類別", "tkind"},
                  {"課程編號", "trplano"},
                  {"起", "tbegdate"},
                  {"訖", "tenddate"},
                  {"訓練心得", "trem"}}};
}

Item attachmentsPage()
{
    return Lines{"SADOC_V",
                 {{"項次", "line_no"},
                  {"資料類別", "dockind"},
                  {"附件摘要", "docrem"},
                  picturePath("附件檔名", "docpath"),
                  cellButton("附件內容", "瀏灠", viewIn("intdocft"))}};
}

} // namespace semox::masters
