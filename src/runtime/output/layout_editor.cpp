#include "platform/report/layout.h"
#include "platform/script/script.h"
#include "runtime/output/output.h"
#include "runtime/output/page_view.h"
#include "runtime/output/report_run.h"
#include "runtime/session.h"
#include "runtime/ui/text_editor.h"

namespace semox {
namespace {

constexpr char newLayout[] =
    R"(# 新的報表格式：請把標題及各欄的 field 改成這份報表的名稱與欄位。長度的單位是公釐。
title = "報表名稱"
paper = "A4"
columns = [
  { heading = "代號", field = "code", width = 30 },
  { heading = "名稱", field = "name" },
  { heading = "金額", field = "amount", width = 30, sum = true },
]
)";

} // namespace

void editLayout(const QString& name)
{
    const QString path = session().installation().layoutFile(name);
    auto* view = new PageView;
    // While the text is faulty the last sound page stays in view.
    const auto showPage = [&](const QString& text) {
        view->setPages(report::sketch(report::Layout::parse(text, path), standardValues(),
                                      session().flags().dateFormat()));
    };
    // A layout that would not load is never saved over one that does.
    const auto check = [&](const QString& text) { report::Layout::parse(text, path); };
    const ClerksTurn clerksTurn;
    TextEditor(path, {.side = view, .changed = showPage, .templateText = newLayout, .check = check}).exec();
}

} // namespace semox
