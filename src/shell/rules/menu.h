// mmenu: the one table of functions behind the menu, the main window's diagrams and the rights catalogue.
#pragma once

#include "runtime/rights.h"

#include <vector>

namespace semox::shell {

struct MenuFunction {
    QString prompt;
    QString screen;
    bool joinsPrevious = false; // no separator stands above it
    Function id;
};

struct MenuPad {
    QString prompt;
    std::vector<MenuFunction> functions;
};

const std::vector<MenuPad>& menuPads();
std::vector<MenuFunction> menuFunctions();
// Null for a screen that only other screens open.
const MenuFunction* menuFunctionOf(const QString& screen);

} // namespace semox::shell
