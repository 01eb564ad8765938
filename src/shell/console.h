// vqtool: the service window of whoever installs and maintains the system. It is on no menu: a file
// sysinit.exe in the installation's folder opens it in place of the program, once.
#pragma once

namespace semox::shell {

// False without the marker file. Otherwise it returns when the console is closed, and erases the file.
bool runConsoleIfMarked();

} // namespace semox::shell
