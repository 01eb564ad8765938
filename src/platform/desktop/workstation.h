// What each system names in its own way: serial ports, the faces that Chinese text is shown in, drives, the
// user's account, and where the installer left the shared folder and the program keeps its log.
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

// Where the Windows installer records the shared installation folder of this workstation: a value under
// HKEY_LOCAL_MACHINE, kept when the program is uninstalled so that a reinstallation offers it again.
inline constexpr const wchar_t* recordKey = L"Software\\semox";
inline constexpr const wchar_t* recordValue = L"SharedFolder";

// The shared installation folder that the installer recorded. Linux has no installer: none.
std::optional<QString> recordedFolder();

// The name of the account under which the system runs the program, as the system keeps it; empty where it
// keeps none.
QString userAccountName();

// The file that the program writes what it has to say for whoever looks after it: the user's own local
// application data on Windows. Empty where the program says it on the standard error (Linux).
QString logFile();

} // namespace semox
