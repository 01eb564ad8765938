/*
 * Turns a table of window descriptions into registered dialogs. registerAdjustments walks the
 * table from adjustments() and adds a maker for each entry. When a window is opened, describe
 * builds its form, and confirming runs the job behind the chosen option. A layout job first
 * settles on one layout name in chosenLayout, while script and export jobs look for a program
 * file, open the editor and then compile. Choices come back counted from 1 and index the vectors
 * of the description, so the order in those vectors is the order on the screen.
 */
#include "classlib/site/adjustments.h"

#include "classlib/kit.h"
#include "runtime/ui/site_program.h"

namespace semox {

namespace {

enum class SiteFile { Layout, Script, Export };

struct Entry {
    QString caption;
    SiteFile file;
};

struct LayoutChoice {
    QString name;
    QString caption;
};

// The helpers and the table fill this by position, so a field inserted in the middle would shift
// the values after it. A window with a Layout entry needs at least one layout, because
// chosenLayout indexes the list without checking for an empty one.
struct Adjustment {
    QString screen;
    QString caption;
    std::vector<Entry> entries;
    std::vector<LayoutChoice> layouts;
    QString layoutsCaption;
    // Counted from 1 like the choice itself: 2 starts the window on the second of its entries.
    int preselected = 1;
    bool layoutIsTyped = false;
    // An empty name means that the window has no tick box.
    LayoutChoice tickedLayout;
};

const Entry layoutEntry{"報表格式調整(Report)", SiteFile::Layout};
const Entry scriptEntry{"欄位名稱調整(Screen)", SiteFile::Script};
const Entry exportEntry{"匯出程式調整(Export)", SiteFile::Export};
const QString entryCaption = "調整視窗";
const QString printCaption = "調整處理視窗";

Adjustment scriptOnly(QString screen, QString caption = entryCaption)
{
    return {screen, caption, {scriptEntry}};
}

// Both options carry the same entry, so either choice opens the same script.
Adjustment scriptTwice(QString screen, QString caption = entryCaption)
{
    return {screen, caption, {scriptEntry, scriptEntry}};
}

// The layout keeps an empty caption, which is never shown, because describe offers a choice of
// layouts only from two upwards.
Adjustment layoutAndScript(QString screen, QString caption, QString layoutCaption, QString layout)
{
    return {screen, caption, {{layoutCaption, SiteFile::Layout}, scriptEntry}, {{layout}}};
}

Adjustment print(QString screen, std::vector<LayoutChoice> layouts, QString layoutsCaption = {})
{
    return {screen, printCaption, {layoutEntry, scriptEntry, exportEntry}, layouts, layoutsCaption};
}

// Most layouts are named after their print screen.
Adjustment print(QString screen)
{
    return print(screen, {LayoutChoice{"r" + screen}});
}

// The one layout named after the screen, such as rpseapply1 for pseapply1, becomes the initial
// text of the file name field and the fallback when that field is left empty.
Adjustment applicationPrint(QString screen, LayoutChoice ticked = {})
{
    Adjustment window = print(screen);
    window.layoutIsTyped = true;
    window.tickedLayout = ticked;
    return window;
}

std::vector<Adjustment> adjustments()
{
    const std::vector<LayoutChoice> certificates{{"rptaxlt11", "A4不套表第一聯"},
                                                 {"rptaxlt21", "A4不套表第二聯"},
                                                 {"rptaxlt31", "A5不套表第二聯"},
                                                 {"rptaxlt", "套表(版面長1397MM*寬2100MM)"}};
    const QString leavingLayout = "期間員工離職明細表欄位名稱調整(Report]";
    std::vector<Adjustment> all{
        layoutAndScript("sales", "員工資料管理調整劃面", "員工基本資料表格式調整(Report)", "rpsalfmt"),
        layoutAndScript("saleft", "員工離職調整系統調整劃面", leavingLayout, "rpsaleft"),
        layoutAndScript("psaleft", "期間員工離職明細表調整劃面", leavingLayout, "rpsaleft"),
        layoutAndScript("psalsrv", printCaption, "福利委員明細表欄位名稱調整(Report]", "rpsalsrv"),
        {"taxlt",
         "申報所得扣繳憑單資料管理調整劃面",
         {layoutEntry, scriptEntry},
         {LayoutChoice{"rptaxlt"}},
         {},
         2},
        {"psitem", printCaption, {layoutEntry, exportEntry}, {LayoutChoice{"rpsitemt"}}},
        scriptTwice("paymv", "員工薪資調整管理調整劃面"),
        scriptTwice("payex", "薪資結構資料管理調整劃面"),
        scriptOnly("witem", "班別資料管理調整劃面"),
        applicationPrint("pseapply1"),
        applicationPrint("pseapply2"),
        applicationPrint("pseapply3", {"rpseapply31", "列生效日期及檔案編號"}),
        print("psepay", {{"rpsepay1", "清冊"}, {"rpsepay2", "具領清冊"}}),
        print("pcashfmt", {{"rpcashfmt2", "收入"}, {"rpcashfmt", "支出"}}),
        print("ptaxlt", certificates, "報表格式"),
        print("ptaxltyf", certificates, "報表格式"),
        print("ptottax", {{"rptottax", "前半頁"}, {"rptottax2", "後半頁"}}),
        print("plabelc", {{"lplabelt", "連續標籤紙"}, {"lplabelc", "A4 標籤紙"}}, "紙張格式"),
    };
    for (const char* screen : {"sepay", "sebpay", "costi", "cash", "taxwk"})
        all.push_back(scriptOnly(screen));
    for (const char* screen :
         {"dept", "jobgrade", "bank", "kind", "deptorg", "lictype", "saleslic", "sesales", "mdept", "seitem",
          "seapply1", "seapply2", "seapply3", "salesmv", "sitem", "phrase"})
        all.push_back(scriptTwice(screen));
    for (const char* screen :
         {"psalfmt", "pdeptorg",  "psallic",  "psebpay", "pdayseapy", "pdaysepay", "pdaysebpay",
          "ptotapy", "ptotbpay",  "ptotapym", "ptcapy",  "pcashd",    "pcash",     "pdcash",
          "pcashio", "pcashlist", "pcashdd",  "pycashi", "pycasho",   "psalmv",    "ppaymv",
          "psaitem", "pbirth",    "psales",   "psalesd", "psaltel",   "psalunm"})
        all.push_back(print(screen));
    return all;
}

// Refuses before the editor opens if the program file is missing. The caller's text ends in an
// open bracket, which the path and the closing bracket here complete.
void editAndCompile(const QString& program, const QString& whenMissing)
{
    const Installation& installation = session().installation();
    const QString path = installation.programFile(program);
    if (!QFile::exists(path))
        throw Refusal(whenMissing + QDir::toNativeSeparators(installation.relative(path)) + "),不存在");
    editProgram(path);
    msgbox("S請按確定鈕開始編譯程式!");
    compileProgram(path);
}

// Picks the layout by precedence: the tick box wins over a typed file name, and a typed name wins
// over the listed layouts. For ptaxlt, choosing the second of four layouts gives the value 2, so
// index 1 and rptaxlt21. With a single layout there is no "layout" field to ask, hence the fixed
// index 0.
QString chosenLayout(const Adjustment& window, Screen& screen)
{
    // The name is tested first because the "ticked" field exists only in windows that have such a
    // layout.
    if (!window.tickedLayout.name.isEmpty() && screen.value("ticked").logical())
        return window.tickedLayout.name;
    if (window.layoutIsTyped && !screen.value("filename").isEmpty())
        return screen.value("filename").text().trimmed();
    return window.layouts[window.layouts.size() > 1 ? screen.value("layout").integer() - 1 : 0].name;
}

// The conditions under which a row is added here must match those under which chosenLayout reads
// its field. The script is passed separately because the general window at the end of
// registerAdjustments learns its name only on opening.
Dialog describe(const Adjustment& window, const QString& script)
{
    const auto captionsOf = [](const auto& things) {
        QStringList captions;
        for (const auto& thing : things)
            captions << thing.caption;
        return captions;
    };
    std::vector<Item> rows{options("調  整  項  目", "item", captionsOf(window.entries))
                               .vertical()
                               .initially(window.preselected)};
    if (window.layouts.size() > 1) {
        Input layouts = options(window.layoutsCaption, "layout", captionsOf(window.layouts)).initially(1);
        rows.push_back(window.layouts.size() > 2 ? layouts.vertical() : layouts);
    }
    if (window.layoutIsTyped)
        rows.push_back(text("檔名", "filename").shownWidth(24).initially(window.layouts.front().name));
    if (!window.tickedLayout.name.isEmpty())
        rows.push_back(tick(window.tickedLayout.caption, "ticked"));

    // Captured by value, since the dialog runs this after describe has returned and its reference
    // parameters may be gone. The item value counts from 1: in taxlt a choice of 2 reads
    // entries[1], which is the script entry.
    const auto carryOut = [window, script](Screen& screen) {
        switch (window.entries[screen.value("item").integer() - 1].file) {
        case SiteFile::Layout:
            return editLayout(chosenLayout(window, screen));
        case SiteFile::Script:
            return editAndCompile(script, "S欄位名稱調整檔(");
        case SiteFile::Export:
            return editAndCompile("ex_" + window.screen, "S匯出檔(");
        }
    };
    return {.caption = window.caption, .body = Form(rows), .confirm = carryOut};
}

} // namespace

void registerAdjustments(Registry& screens)
{
    // The same "scr_" name serves as the key of the window and as the program that it edits, so
    // sales is opened as scr_sales and edits scr_sales. The lambda copies the description because
    // the table is a temporary that ends with the loop.
    for (const Adjustment& window : adjustments())
        screens.add("scr_" + window.screen, [window] { return describe(window, "scr_" + window.screen); });
    // For a screen without a window of its own; it is opened with the script's name.
    screens.add("scr_stdadj",
                [](const Opening& opening) { return describe(scriptOnly({}), opening.start.text()); });
}

} // namespace semox
