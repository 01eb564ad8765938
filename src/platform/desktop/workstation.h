// What each system names in its own way: serial ports, the faces that Chinese text is shown in, drives.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace semox {

// The device of serial port `number`, counted from 1 as the workstation's own settings count them.
QString serialPortName(int number);

// The faces of windows and dialogs, best first: the system's own Chinese face where it has one, then the
// free face that the program is installed with.
QStringList screenFaces();

// The diskette drive's folder, with its closing separator, while a disk is in it.
std::optional<QString> disketteFolder();

} // namespace semox
