// The pickers of the employee and organisation master data.

#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

// The three pay item pickers differ just in caption and view. The view decides which items are
// offered, so the columns need to be described only once.
Picker payItemPicker(const QString& caption, const QString& view)
{
    return {caption,
            view,
            {{"項目代號", "sitemno"},
             {"項  目  名  稱", "itemname"},
             {"＋／－", "itemtype"},
             {"預設金額", "payprice"}}};
}

// Shows the first items of each side of a salary structure.
Picker structurePicker()
{
    Picker picker{"薪資結構查詢視窗",
                  "PAYEX_SV",
                  {{"序    號", "tradeno"}, text("結構名稱", "struname").shownWidth(16)}};
    // Each slot adds two columns, its item code and the name looked up in SITEM by that code. With
    // the two columns above, the five slots make twelve. The prefix noa marks an addition and nob
    // a deduction. The slot is declared as a QString because startsWith and the column builders
    // work on it.
    for (const QString slot : {"noa1", "noa2", "noa3", "nob1", "nob2"}) {
        picker.columns.push_back(text(slot.startsWith("noa") ? "加項" : "減項", slot).shownWidth(4));
        picker.columns.push_back(lookedUp("科目名稱", slot, {"SITEM", "sitemno", "itemname"}).shownWidth(10));
    }
    picker.anyColumnChooses = true;
    return picker;
}

} // namespace

void registerPickers(Registry& screens)
{
    // The registry is given a function, as for the other windows. It holds its own copy of the
    // picker, because the one passed in is a temporary that is gone after the call.
    const auto add = [&](const char* name, const Picker& picker) {
        screens.add(name, [picker] { return picker; });
    };
    add("seeksales", {"員工資料選擇視窗",
                      "SALES_SV",
                      {{"員工代號", "salesno"},
                       {"員  工  名  稱", "salesname"},
                       {"到 職 日", "startdate"},
                       {"身份證號", "idno"}}});
    add("seekkind", {"身份別選擇視窗", "KIND_SV", {{"身份別代號", "kindno"}, {"名  稱", "kindname"}}});
    // Reads the same view as lookdept but without its limit to the departments under a head, so it
    // also serves to choose the head itself.
    add("seekdept", {"部門選擇視窗",
                     "DEPT_SV",
                     {{"部門代號", "deptno"},
                      {"部  門  名  稱", "deptname"},
                      {"層級", "deptleve"},
                      {"主    管", "charger"}}});
    add("seekjobg", {"職等查詢視窗", "JOBGRADE_SV", {{"職等代號", "jobno"}, {"職  等  名  稱", "jobgrade"}}});
    add("seeklictype", {"証照選擇視窗",
                        "LICTYPE_SV",
                        {{"証照代號", "licno"}, {"証照名稱", "licname"}, {"証照說明", "licnote"}}});
    add("seeksesales",
        {"經辦人資料選擇視窗", "SESALES_SV", {{"經辦人代號", "salesno"}, {"經辦人名稱", "salesname"}}});
    add("seekmdept", {"單位資料選擇視窗", "MDEPT_SV", {{"單位代號", "mdeptno"}, {"單位名稱", "mdeptname"}}});
    // Offers structures that are already stored, for the query and the print range; a new
    // structure takes its code from seekdept.
    add("seekdorg", {"部門組織選擇視窗",
                     "DEPTORG_SV",
                     {{"組織代號", "orgno"},
                      {"組  織  名  稱", "orgname"},
                      {"層級", "deptleve"},
                      {"建檔日期", "datadate"}}});
    // The names differ by one letter, as do the views: seeksitema goes with SITEMA_SV for
    // additions, seeksitemb with SITEMB_SV for deductions.
    add("seeksitem", payItemPicker("薪資項目查詢視窗", "SITEM_SV"));
    add("seeksitema", payItemPicker("薪資加項查詢視窗", "SITEMA_SV"));
    add("seeksitemb", payItemPicker("薪資扣項查詢視窗", "SITEMB_SV"));
    add("seekpayex", structurePicker());
    add("seekint", {"人才基本資料查詢視窗",
                    "INTVIEW_SV",
                    {{"人才編號", "tradeno"},
                     {"建檔日期", "datadate"},
                     {"姓    名", "salesname"},
                     {"身份證號", "idno"},
                     {"專長1", "spec1"},
                     {"學    歷", "edu"},
                     text("通訊地址", "add2").shownWidth(32)}});
}

} // namespace semox::masters
