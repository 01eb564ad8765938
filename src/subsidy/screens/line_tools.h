// The three buttons that make all the lines of an application or an allocation at once, with their dialogs.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

// 匯檔案, 代員工 and 複製, which work in New and Edit.
Row lineTools(Action import, Action fill, Action copy);

// 合計金額 and 合計人數, at the right end of the row of those buttons.
Row lineTotals();

// Chooses employees. Its last field, named "figure", says what each of them gets.
Dialog fillDialog(Input figure);

struct Fill {
    Table employees; // see chosenEmployees
    Decimal figure;
};

// Asks whether the lines on screen may go, then opens that fill dialog.
std::optional<Fill> askFill(Screen& screen, const QString& dialog);

// Returns the number typed or picked in its one field.
Dialog copyDialog(const QString& caption, const QString& numberCaption, const QString& picker);

// Opens that copy dialog; nothing when it is cancelled or left blank.
std::optional<QString> askSource(Screen& screen, const QString& dialog);

// Reads a file that exists into the document of the screen that opened the dialog, shows the warning
// that the import returns, if any, and hands back true. When that fails the dialog stays open; closed
// without importing, it hands back nothing.
using Import = std::function<QString(Document&, const QString& path)>;
Dialog importDialog(const QString& caption, Import import);

// What follows that dialog: fills blank units and shows the total, and when it brought lines, warns about
// the employees. Lines that it left as they were have been seen already.
void reviewLines(Screen& screen, bool imported);

} // namespace semox::subsidy
