// Puts a shortcut to a program on the user's desktop.
#pragma once

#include <QString>

namespace semox {

struct Shortcut {
    QString name;
    QString target;
    QString icon;
    QString workingFolder;
    QString description;
};

// A link that starts maximised and on Ctrl+Shift+F on Windows; elsewhere a desktop entry, which knows
// neither. Returns the file's path, or throws Failure.
QString makeShortcut(const Shortcut& shortcut);

} // namespace semox
