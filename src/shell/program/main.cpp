// semox [FOLDER]: runs the system on an installation folder, by default the shared folder that the
// installer recorded on this workstation.

#include "platform/desktop/log.h"
#include "platform/desktop/workstation.h"
#include "shell/start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // A windowed program has no console to write to.
    if (const QString log = semox::logFile(); !log.isEmpty())
        semox::logTo(log);
    return semox::shell::startProgram(QApplication::arguments());
}
