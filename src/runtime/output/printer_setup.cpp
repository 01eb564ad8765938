/*
 * Lets the user choose a printer or a page set-up, and carries the result to where it is needed.
 * An ordinary choice becomes the current printer through take, while setprinter only lists what
 * was chosen and returns the list. set92pzno opens no dialog: it writes the paper, tray and copies
 * of the current printer into a layout file. The session's flags decide which of these ways is
 * taken.
 */
#include "runtime/output/printer_setup.h"

#include "platform/files/atomic_file.h"
#include "platform/files/text_file.h"
#include "platform/report/layout.h"
#include "platform/script/script.h"
#include "runtime/output/output.h"
#include "runtime/output/setup_blocks.h"
#include "runtime/session.h"
#include "runtime/ui/look.h"
#include "runtime/ui/notice.h"
#include "runtime/ui/room.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace semox {
namespace {

// An empty choice means that the dialog was cancelled, and the current printer stays.
void take(const std::optional<PrinterSettings>& chosen)
{
    if (chosen)
        setCurrentPrinter(*chosen);
}

// The three headings stand for src, name and value, in the order in which setupEntries declares
// its fields. A change to that schema has to be followed here.
QTableWidget* newEntryList(const Table& entries)
{
    auto* list = new QTableWidget(entries.size(), entries.schema().size());
    list->setHorizontalHeaderLabels({"來源", "項目", "設定值"});
    for (int row = 0; row < list->rowCount(); ++row)
        for (int column = 0; column < list->columnCount(); ++column)
            list->setItem(row, column, new QTableWidgetItem(entries[row].at(column).text()));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setTabKeyNavigation(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(look::rowHeight);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

void showEntries(const Table& entries)
{
    QDialog window(frontWindow());
    window.setObjectName("csResult");
    window.setWindowTitle("印表機設定");
    fitIntoRoom(window, {620, 560});
    auto* close = new QPushButton(look::icon(look::Icon::Close), "結束(&X)");
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);

    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(look::margin, look::margin, look::margin, look::margin);
    column->setSpacing(look::gap);
    column->addWidget(newEntryList(entries));
    column->addWidget(close, 0, Qt::AlignRight);
    const ClerksTurn clerksTurn;
    window.exec();
}

} // namespace

std::optional<Table> setprinter()
{
    const auto chosen = askPageSetup();
    if (!chosen)
        return std::nullopt;
    // The list is read back out of the binary blocks and not from the settings, so it shows the
    // units and roundings of the blocks.
    const Table entries = setupEntries(setupBlocks(*chosen));
    showEntries(entries);
    return entries;
}

void set92pzno(const QString& layout)
{
    if (session().flags().keepsLayoutPaper())
        return;
    const PrinterSettings printer = currentPrinter();
    // QPageSize knows no orientation: A4 gives 210 by 297 for a landscape page too.
    const QSizeF paper = printer.page.pageSize().size(QPageSize::Millimeter);
    const QString path = session().installation().layoutFile(layout);
    const QString before = readTextFile(path);
    const QString after = report::withPaper(before, path, paper, printer.source, printer.copies);
    // A layout that already agrees is not written again, so its file stays untouched.
    if (after != before)
        replaceFile(path, after.toUtf8());
}

// With the setprinter flag the choice is only shown and its result dropped, so the current printer
// changes only on the other branch.
void setUpPrinter()
{
    if (session().flags().usesSetprinter())
        setprinter();
    else
        take(askPageSetup());
}

void choosePrinter()
{
    take(askPrinter());
}

void getPrn()
{
    // Only a choice ahead of the output: without a printer to choose, a preview needs none, and printing
    // says itself what it lacks.
    if (!printerDialogsOpen())
        return;
    // Cancelling either dialog leaves the current printer, and the caller is not told of it.
    take(session().flags().choosesPrinterByPageSetup() ? askPageSetup() : askPrinter());
}

} // namespace semox
