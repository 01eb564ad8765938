// The site's own programs in the prg folder: running them with the procedure library, and editing them.
#pragma once

#include "platform/script/script.h"

namespace semox {

// What a site program gives a screen to show is cut to what a screen can show, at a whole character and
// with "…": a title of megabytes would keep the window busy for minutes. In Big5 bytes.
inline constexpr int siteCaptionWidth = 160; // a window's title
inline constexpr int siteLabelWidth = 80;    // a field's, button's or menu entry's caption
inline constexpr int siteMessageWidth = 2000;
QString siteText(const QString& text, int width);

// A script host that knows the procedure library (msgbox, getmark, getname, ...).
std::unique_ptr<Script> newSiteScript();
// Operations that a later folder gives to every such host.
void extendLibrary(void (*add)(Script&));

// Opens a program in the built-in editor and waits until it is closed.
void editProgram(const QString& path);
// Checks a program's syntax; a fault gets a message that names the line. True when it is sound.
bool compileProgram(const QString& path);

} // namespace semox
