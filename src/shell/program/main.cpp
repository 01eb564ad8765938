// semox [FOLDER]: runs the system on an installation folder, by default the one that the program lies in.

#include "shell/start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return semox::shell::runProgram(QApplication::arguments().value(1, QApplication::applicationDirPath()));
}
