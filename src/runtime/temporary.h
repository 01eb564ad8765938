// Names for temporary files, and their removal.
#pragma once

#include <QString>

namespace semox {

class Session;

// With "F" a new path, without extension, in the temporary folder; with any other letter a bare name.
// The name is an underscore and nine letters and digits, and never the same twice.
QString tempfile(const Session& session, const QString& kind = "F");
// Erases the files of that name, whatever their extensions. A bare name lies in the temporary folder, and
// so must any other: a name elsewhere, or one of the files that the program keeps, is refused with a
// Failure before anything goes.
void erasetemp(const Session& session, const QString& name);

} // namespace semox
