// The site's own programs in the prg folder: running them with the procedure library, and editing them.
#pragma once

#include "platform/script/script.h"

namespace semox {

// A script host that knows the procedure library (msgbox, getmark, getname, ...).
std::unique_ptr<Script> newSiteScript();
// Operations that a later folder gives to every such host.
void extendLibrary(void (*add)(Script&));

// Opens a program in the built-in editor and waits until it is closed.
void editProgram(const QString& path);
// Checks a program's syntax; a fault gets a message that names the line. True when it is sound.
bool compileProgram(const QString& path);

} // namespace semox
