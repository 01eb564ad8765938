// The fields in which the clerk names a folder or a file.
#pragma once

#include "classlib/screen.h"

namespace semox::maintenance {

// A path of any length, which starts as that folder of the installation with its closing separator.
Input pathField(QString caption, QString name, const QString& ownFolder);
// What the field names; empty while it is blank.
QString pathIn(Screen& screen, const QString& field);
// A cancelled choice empties the field.
Command browseButton(const QString& field, std::function<std::optional<QString>()> choose);

} // namespace semox::maintenance
