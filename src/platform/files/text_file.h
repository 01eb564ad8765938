// Reads the files that a site edits by hand.
#pragma once

#include <QString>

namespace semox {

// UTF-8, or Big5 as an older Notepad saves it; line ends become "\n". Throws Failure.
QString readTextFile(const QString& path);

} // namespace semox
