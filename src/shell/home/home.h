// fmenu: the main window's first tab, with its banner, side panel, picture and flow diagrams.
#pragma once

#include "classlib/screen.h"

class QStackedWidget;

namespace semox::shell {

class MainWindow;

class Home : public Screen {
public:
    Home(MainWindow& window, QTime loginTime);

private:
    QWidget* banner();
    QWidget* linkBar();
    QWidget* sidePanel(MainWindow& window, QTime loginTime);
    void adjust();

    QStackedWidget* panels_;
};

} // namespace semox::shell
