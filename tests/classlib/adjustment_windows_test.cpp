/*
 * Drives a single clerk through a table of adjustment windows: each case opens its window, makes
 * the choices that are not blank, presses 確定 and compares what appears with the expected text.
 * That text also picks the check, since one beginning with 編輯 is the title of an editor and any
 * other is a message box. The editor or box has to be closed before 離開 leaves the window for the
 * next case.
 */
#include "support/clerk.h"

namespace semox {
namespace {

// Which file each adjustment window of the money screens opens. Layouts open in the editor, scripts
// only when they exist.
TEST(AdjustmentWindows, OpenTheFileOfTheChosenItem)
{
    Office office;
    Clerk clerk;
    const struct {
        const char* window;
        const char* item;   // blank for the one preselected
        const char* layout; // blank for the one preselected, or none
        QString opened;
    } cases[] = {
        {"scr_psepay", "", "具領清冊", "編輯 rpsepay2.toml[*]"},
        {"scr_psepay", "匯出程式調整(Export)", "具領清冊", "匯出檔(prg/ex_psepay.js),不存在"},
        {"scr_psebpay", "", "", "編輯 rpsebpay.toml[*]"},
        {"scr_pdaysebpay", "", "", "編輯 rpdaysebpay.toml[*]"},
        {"scr_ptcapy", "欄位名稱調整(Screen)", "", "欄位名稱調整檔(prg/scr_ptcapy.js),不存在"},
        {"scr_sepay", "", "", "欄位名稱調整檔(prg/scr_sepay.js),不存在"},
        {"scr_pcashfmt", "", "", "編輯 rpcashfmt2.toml[*]"},
        {"scr_pcashfmt", "", "支出", "編輯 rpcashfmt.toml[*]"},
        {"scr_pcash", "", "", "編輯 rpcash.toml[*]"},
        {"scr_pycasho", "匯出程式調整(Export)", "", "匯出檔(prg/ex_pycasho.js),不存在"},
        {"scr_taxlt", "", "", "欄位名稱調整檔(prg/scr_taxlt.js),不存在"},
        {"scr_taxlt", "報表格式調整(Report)", "", "編輯 rptaxlt.toml[*]"},
        {"scr_ptaxlt", "", "A5不套表第二聯", "編輯 rptaxlt31.toml[*]"},
        {"scr_ptaxltyf", "", "套表(版面長1397MM*寬2100MM)", "編輯 rptaxlt.toml[*]"},
        {"scr_ptaxltyf", "匯出程式調整(Export)", "", "匯出檔(prg/ex_ptaxltyf.js),不存在"},
        {"scr_ptottax", "", "後半頁", "編輯 rptottax2.toml[*]"},
    };
    for (const auto& [window, item, layout, opened] : cases) {
        clerk.open(window);
        // A blank choice is an empty string, whose first character is the terminating zero, so the
        // preselected item stays.
        if (*item)
            clerk.choose("調  整  項  目", item);
        if (*layout)
            clerk.choose("layout", layout);
        clerk.press("確定");
        if (opened.startsWith("編輯")) {
            EXPECT_EQ(clerk.window().windowTitle(), opened) << window;
            clerk.key(Qt::Key_Escape);
        } else {
            // The table writes paths with forward slashes; on Windows prg/scr_sepay.js is
            // therefore expected as prg\scr_sepay.js.
            EXPECT_EQ(clerk.dismiss(), QDir::toNativeSeparators(opened)) << window;
        }
        clerk.press("離開");
    }
}

} // namespace
} // namespace semox
