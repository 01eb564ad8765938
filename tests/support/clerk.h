// Works the program as a user does, through real key and mouse events, so whatever is disabled, hidden
// or behind a modal window cannot be worked:
//
//     Office office;
//     Clerk clerk;
//     clerk.open("cash").press("新增").typeCell(0, "科目代號", "X9").key(Qt::Key_Return);
//     EXPECT_EQ(clerk.dismiss(), "此資料不在檔內");
//
// Fields, columns and buttons go by name or by caption, blanks and colons aside. Asking for something
// that is not there throws, which fails the test.
#pragma once

#include "classlib/kit.h"
#include "shell/main_window.h"
#include "support/office.h"
#include "support/user_interface.h"

#include <QApplication>
#include <QLabel>

namespace semox {

class Clerk {
public:
    enum class Start { WithMainWindow, Bare };

    explicit Clerk(Start start = Start::WithMainWindow);
    ~Clerk();

    // A menu function through its menu bar; any other window modally, with the opening given.
    Clerk& open(const QString& name, Opening opening = {});
    bool canOpen(const QString& name);
    // What the window last opened modally by open() has returned.
    const std::optional<Value>& result() const { return result_; }
    // Anything else that may show a window.
    Clerk& perform(std::function<void()> action);
    void closeModalWindows();

    shell::MainWindow& mainWindow() const { return *mainWindow_; }
    // The window that takes input now, and the screen in it.
    QWidget& window() const;
    Screen& screen() const;
    // That screen's name; the title of any other modal window; empty when only the main window shows.
    QString showing() const;

    Clerk& key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    Clerk& alt(char accessKey);
    // Where the cursor is. "\n" is Enter and "\t" is Tab; Chinese comes as from an input method.
    Clerk& keys(const QString& text);
    Clerk& click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton, std::optional<QPoint> at = {});
    Clerk& doubleClick(QWidget& widget, std::optional<QPoint> at = {});

    // Any button of the window, also by its tip; the dialogs' are "確定" and "離開".
    Clerk& press(const QString& button, Qt::MouseButton with = Qt::LeftButton);
    bool canPress(const QString& button) const;
    bool sees(const QString& button) const;
    Clerk& page(const QString& caption);
    // An entry of the pop-up menu that is open.
    Clerk& chooseFromMenu(const QString& entry);

    // Clicks into the field and types over what it holds; the cursor stays there unless the text moves it.
    Clerk& type(const QString& field, const QString& text);
    Clerk& choose(const QString& field, const QString& choice); // of options or a drop-down list
    Clerk& tick(const QString& field, bool ticked = true);
    Control& field(const QString& name) const;
    QString shown(const QString& field) const;
    // The name of the field or column that has the cursor.
    QString cursor() const;

    // The grid on view. The row after the last is reached as a user adds one.
    Grid& grid() const;
    Clerk& clickCell(int row, const QString& column);
    Clerk& doubleClickCell(int row, const QString& column);
    Clerk& typeCell(int row, const QString& column, const QString& text);
    Clerk& rightClickHeading(const QString& column);
    QString cell(int row, const QString& column) const;
    QStringList column(const QString& column) const;
    // In a picker or list: double-clicks the row whose first cell shows this.
    Clerk& pick(const QString& code);

    // The text of the message box that is open, or none.
    QString message() const;
    // Presses that button of the box and returns the text that it had.
    QString answer(Answer answer);
    QString dismiss() { return answer(Answer::Ok); }
    // Runs the print screen on view as its preview button does, which must be there, and keeps its reports
    // instead of showing them. A window that the run opens is worked by the given steps, and then confirmed.
    std::vector<Report> reports(const std::function<void()>& inWindow = {});
    // Answers the file or folder dialog that is open.
    Clerk& chooseFile(const QString& path);

private:
    QWidget* findWindow() const;
    Screen* findScreen() const;
    QAbstractButton* findButton(const QString& name) const;
    QAction* menuBarOf(const QString& name);
    int columnNamed(const QString& name) const;
    QPoint reveal(int row, const QString& column);
    void activate();
    QPoint scrollTo(QWidget& widget, QPoint at);

    UserInterface interface_;
    std::unique_ptr<shell::MainWindow> mainWindow_;
    std::optional<Value> result_;
    std::vector<Report> reports_;
};

} // namespace semox
