// The run of the program from its start to its end.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace semox::shell {

// Gives the current session its look, its lock message and its screens.
void prepareScreens();

// Returns the exit code.
int runProgram(const QString& folder);

// The installation folder that the program runs on: the one named first on its command line, or else the
// shared folder that the installer recorded on this workstation. Never the program's own folder.
std::optional<QString> programFolder(const QStringList& arguments);

// Runs the program as started with those arguments (the program's own path first). With no folder to run
// on it says so and writes nothing anywhere. Returns the exit code.
int startProgram(const QStringList& arguments);

} // namespace semox::shell
