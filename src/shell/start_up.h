// The run of the program from its start to its end.
#pragma once

#include <QString>

namespace semox::shell {

// Gives the current session its look, its lock message and its screens.
void prepareScreens();

// Returns the exit code.
int runProgram(const QString& folder);

} // namespace semox::shell
