// The program's one window: the menu above the workspace.
#pragma once

#include "classlib/workspace.h"
#include "shell/rules/menu.h"

#include <QEventLoop>
#include <QMainWindow>

namespace semox::shell {

class MainWindow : public QMainWindow {
public:
    static constexpr QSize usualSize{1024, 725};

    MainWindow();

    Workspace& workspace() const { return *workspace_; }
    // The one way into a menu function: tests the right, then opens its screen or brings it forward.
    void open(const MenuFunction& function);
    // Maximised on a display that has no room for its usual size and frame, otherwise centred at that size.
    void showOnDisplay();

    // The first tab, once it is known who works here.
    void openHome(QTime loginTime);
    // Opens a window by name and waits for its result.
    std::optional<Value> openModally(const QString& name);

    // The exit screen, which may end the program.
    void askToLeave();
    void leave();
    // The program's event loop.
    void waitUntilLeft() { loop_.exec(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addMenu();
    void addBuiltInBars(QMenu& menu);

    Workspace* workspace_;
    QEventLoop loop_;
};

} // namespace semox::shell
