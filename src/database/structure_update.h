// Builds the databases anew and fills them, field by field by name, from a copy of the data.
#pragma once

#include "database/maintenance.h"

namespace semox::database {

inline const QString backupSource = "BAK\\";

// The source is one of:
//
//     "BAK\" in any case the present data, after a backup into bak and into a dated folder in it
//     "NEW"              nothing: all tables stay empty
//     "SMP\"             that folder of the installation
//     any other folder   with its closing separator; a relative one is taken from the data folder
//
// The result is made beside the data and takes its place in one step, so a failure, or the end of the
// process at any point, leaves the old data or the new.
void updateStructure(Session& session, const QString& source, const Watcher& watcher = {},
                     const QDateTime& now = QDateTime::currentDateTime());

} // namespace semox::database
