/*
 * Builds the buttons that make lines in bulk, and pairs most dialogs with a function that opens
 * them and turns the answer into an optional. Nothing means that the clerk cancelled or left the
 * deciding field blank, so a caller can stop there. The import works differently: its dialog
 * writes straight into the opener's document and hands back only whether it did, after which
 * reviewLines brings units and total up to date.
 */
#include "subsidy/screens/line_tools.h"

#include "platform/desktop/file_dialogs.h"
#include "subsidy/rules/employees.h"
#include "subsidy/screens/fields.h"

#include <QFileInfo>

namespace semox::subsidy {

namespace {

using look::Icon;

// Cancelling the file chooser blanks a path that was there before, and runImport then refuses
// until another is given.
void choosePath(Screen& dialog)
{
    dialog.set("path", chooseFileToOpen("請選擇欲匯入之資料檔", "所有檔案 (*)", "開啟").value_or(QString()));
}

void runImport(Screen& dialog, const Import& import)
{
    const QString path = dialog.value("path").text();
    if (!QFileInfo(path).isFile())
        throw Refusal("S 檔路徑輸入錯誤,請檢查");
    if (!dialog.opening().opener)
        throw Refusal("S 請由單據的[匯檔案]按鈕匯入");
    Document& document = documentOn(*dialog.opening().opener);
    // Declining closes the dialog without a value, so the opener can tell it from the true of a
    // finished import.
    if (!document.lines().empty() && !ask("Y 明細中已有資料,是否確定匯入?")) {
        dialog.finish();
        return;
    }
    if (const QString warning = import(document, path); !warning.isEmpty())
        msgbox(warning);
    dialog.finish(true);
}

} // namespace

Row lineTools(Action import, Action fill, Action copy)
{
    return {
        Command{.caption = "匯檔案", .action = import, .icon = Icon::Import, .onlyWhileEditing = true},
        Command{.caption = "代員工", .action = fill, .icon = Icon::Fill, .onlyWhileEditing = true},
        Command{.caption = "複製", .action = copy, .icon = Icon::CopyLine, .onlyWhileEditing = true},
    };
}

Row lineTotals()
{
    return {amount("合計金額", "totpay").readOnly(),
            number("合計人數", "totqty").asQuantity().shownWidth(7).readOnly()};
}

Dialog fillDialog(Input figure)
{
    return {
        .caption = "帶員工資料輸入視窗",
        .body =
            Form{
                codeRange("員工代號 從", "employees", "seeksales"),
                code("部        門", "deptno", "seekdept").hint("(空白表示全部)"),
                code("單位代號", "mdeptno", "seekmdept").hint("(空白表示全部)"),
                figure,
            },
        .confirm = accept,
    };
}

std::optional<Fill> askFill(Screen& screen, const QString& dialog)
{
    // Asked before the dialog opens, so nobody fills in a choice only to keep the old lines.
    if (!screen.table().empty() && !ask("Y 明細中已有資料,是否確定代入?"))
        return std::nullopt;
    const auto answered = screen.visit(dialog);
    const EmployeeChoice choice{answered->codeRange("employees"), answered->value("deptno").text(),
                                answered->value("mdeptno").text()};
    // A range with no upper code counts as no answer, just like a cancel: from A01 to blank gives
    // nothing.
    if (!answered->result() || choice.codes.to.isEmpty())
        return std::nullopt;
    return Fill{chosenEmployees(screen.store(), choice), answered->value("figure").number()};
}

Dialog copyDialog(const QString& caption, const QString& numberCaption, const QString& picker)
{
    // Confirming a blank number is allowed here, because askSource turns it into nothing.
    return {
        .caption = caption,
        .body = Form{code(numberCaption, "tradeno", picker)},
        .confirm = [](Screen& dialog) { dialog.finish(dialog.value("tradeno")); },
    };
}

std::optional<QString> askSource(Screen& screen, const QString& dialog)
{
    const QString number = screen.open(dialog).value_or(Value()).text();
    return number.isEmpty() ? std::nullopt : std::optional(number);
}

Dialog importDialog(const QString& caption, Import import)
{
    return {
        .caption = caption,
        .body = Form{Row{
            text("匯入檔案路徑", "path").shownWidth(50),
            Command{"瀏覽", choosePath, Icon::Folder},
            Command{"匯入", [import](Screen& dialog) { runImport(dialog, import); }, Icon::Import},
        }},
    };
}

void reviewLines(Screen& screen, bool imported)
{
    Table& lines = screen.table();
    fillBlankUnits(screen.store(), lines);
    // The total is recomputed from the lines on each call, even when nothing was imported, and is
    // set before the refresh that shows it.
    screen.set("totpay", lines.roundedSum("saleprice", screen.flags().amountDecimals()));
    screen.refresh();
    if (imported)
        for (const QString& warning : employeeWarnings(screen.store(), lines, screen.flags().dateFormat()))
            msgbox(warning);
}

} // namespace semox::subsidy
