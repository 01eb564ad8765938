// Backs the data folder and the settings up, and restores them. Whatever fails, and wherever the program is
// ended or the power fails, a backup is the former one whole or the new one whole, with a list of its files
// by which a restore refuses a folder that mixes them with others. A restore puts the data in place before
// the settings and the other files: an end between them leaves the later settings with the earlier data,
// as a backup without settings would.
#pragma once

#include "platform/store/copying.h"
#include "runtime/session.h"

namespace semox::maintenance {

// As the clerk has typed them.
struct Folders {
    QString source;
    QString target;
};

// Other workstations may go on working meanwhile.
void backUp(Session& session, const Folders& folders, const CopyProgress& progress = {});

// Needs the other workstations out. The session then has the restored settings, which name no version when
// the restored data has another structure than this program's.
void restore(Session& session, const Folders& folders, const CopyProgress& progress = {});

// The message of a restore that finds the data open elsewhere.
Refusal restoreRefused(const Folders& folders);

} // namespace semox::maintenance
