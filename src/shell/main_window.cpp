/*
 * Holds the menu and the workspace, and carries the program from its first tab to its end. Menu
 * entries and the boxes of the home page both end in open(), which refuses a screen, brings it
 * forward or creates it. Leaving goes from askToLeave() through the exit screen to leave(), which
 * quits the loop that waitUntilLeft() runs.
 */
#include "shell/main_window.h"

#include "classlib/registry.h"
#include "runtime/ui/room.h"
#include "shell/home/home.h"
#include "shell/rules/names.h"

#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace semox::shell {

MainWindow::MainWindow() : workspace_(new Workspace)
{
    setWindowTitle(systemTitle + " 公司名稱:" + companyName() + "   軟體版本:標準版/版序_" + programVersion);
    setWindowIcon(look::icon(look::Icon::Program));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(workspace_);
    resize(usualSize);
    addMenu();
    if (session().flags().showsStatusBar())
        statusBar()->addPermanentWidget(new QLabel(session().showDate(session().today())));
    workspace_->whenChanged([this] { menuBar()->setEnabled(!workspace_->isBlocked()); });
}

void MainWindow::addMenu()
{
    QMenu* menu = nullptr;
    for (const MenuPad& pad : menuPads()) {
        menu = menuBar()->addMenu(pad.prompt);
        for (const MenuFunction& function : pad.functions) {
            // A line goes above each function that does not join the one before, but never at the
            // top of a menu.
            if (!menu->isEmpty() && !function.joinsPrevious)
                menu->addSeparator();
            QAction* bar = menu->addAction(function.prompt, [this, &function] { open(function); });
            bar->setObjectName(function.screen);
            // Screens open and close while the program runs, so this is asked each time the menu
            // drops down.
            connect(menu, &QMenu::aboutToShow, bar, [this, bar, &function] {
                bar->setEnabled(!workspace_->find(function.screen) &&
                                session().rights(function.id).allows(Right::Use));
            });
        }
    }
    // The pointer now stands at the last pad's menu, so there must be at least one pad.
    addBuiltInBars(*menu);
}

void MainWindow::addBuiltInBars(QMenu& menu)
{
    menu.addSeparator();
    menu.addAction("系統操作說明", [this] { openModally("helpvq"); })->setObjectName("helpvq");
    menu.addAction("軟體版本說明", [this] { openModally("versview"); })->setObjectName("versview");
    menu.addSeparator();
    menu.addAction("結束系統作業", [this] { askToLeave(); })->setObjectName("logout");
}

void MainWindow::open(const MenuFunction& function)
{
    // Tested here as well, because a diagram's box is not greyed as a menu entry is.
    const Rights rights = session().rights(function.id);
    if (!rights.allows(Right::Use))
        msgbox("S 使用權限不足,不可使用此功能");
    else if (Screen* screen = workspace_->find(function.screen))
        workspace_->bringForward(*screen);
    else
        guarded([&] { workspace_->add(registry().create(function.screen, {.rights = rights})); });
}

void MainWindow::openHome(QTime loginTime)
{
    auto* home = new Home(*this, loginTime);
    // Started first, or the window would grow to hold what is about to be hidden.
    home->start();
    workspace_->setHome(home, home->windowTitle());
}

std::optional<Value> MainWindow::openModally(const QString& name)
{
    std::optional<Value> result;
    guarded([&] {
        const auto screen = registry().create(name);
        showModally(*screen, this);
        result = screen->result();
    });
    return result;
}

void MainWindow::askToLeave()
{
    // Having a result means leaving, whatever it holds; none, also after a failure inside
    // guarded(), means staying.
    if (openModally("logout"))
        leave();
}

void MainWindow::leave()
{
    hide();
    loop_.quit();
}

void MainWindow::showOnDisplay()
{
    // Restored from maximised, it keeps within the display too.
    const QRect room = roomFor(*this);
    const QSize fitting = usualSize.boundedTo(room.size());
    resize(fitting);
    // move() places the frame, so its left and top thickness are taken off: a room of 1920 by 1040
    // at the origin and a frame of 8 and 31 give (440, 126).
    move(room.center() - rect().center() - (geometry().topLeft() - pos()));
    if (fitting != usualSize)
        return showMaximized();
    // Clears what an earlier showMaximized() left, without touching the other states.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    show();
}

// Spontaneous means that the window system asked, as with Alt+F4; a close() from the program's own
// code is accepted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // The way out is the exit screen.
    event->setAccepted(!event->spontaneous());
}

} // namespace semox::shell
