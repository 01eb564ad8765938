/*
 * Asks the user for a file or folder through Qt's dialog. Each public function only sets up a
 * dialog over the active window, and chosenIn runs it and turns the outcome into a path or
 * nothing.
 */
#include "platform/desktop/file_dialogs.h"

#include "platform/script/script.h"

#include <QApplication>
#include <QFileDialog>

namespace semox {
namespace {

std::optional<QString> chosenIn(QFileDialog& dialog)
{
    // Lives until the function returns, so it covers the whole time the dialog is open.
    const ClerksTurn clerksTurn;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> chooseFileToOpen(const QString& title, const QString& filter,
                                        const QString& acceptLabel, const QString& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    return chosenIn(dialog);
}

std::optional<QString> chooseFileToSave(const QString& title, const QString& proposedPath,
                                        const QString& filter)
{
    // The proposal is split in three: /pay/list.pdf opens the folder /pay, fills in list.pdf as
    // the name, and makes pdf the suffix added to a name typed without one.
    const QFileInfo proposed(proposedPath);
    QFileDialog dialog(QApplication::activeWindow(), title, proposed.path(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(proposed.suffix());
    dialog.selectFile(proposed.fileName());
    return chosenIn(dialog);
}

std::optional<QString> chooseFolder(const QString& title, const QString& start)
{
    QFileDialog dialog(QApplication::activeWindow(), title, start);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in Directory mode, which is set just above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenIn(dialog);
}

} // namespace semox
