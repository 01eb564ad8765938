// Makes a data file from a catalogue, and reads back the structure that a file was made with.
#pragma once

#include "platform/store/store.h"

namespace semox {

using StatusLine = std::function<void(const QString&)>;

// Creates every table, index and view, empty, in a new file that replaces any at that path only once it
// is complete. For each database the status goes from "Creating database..." to "Finished.".
void buildDatabase(const QString& path, const Catalogue& catalogue, const StatusLine& status = {});

// The tables that the file says it holds, with their own types, widths and scales, so that a file of
// another version is read rightly. Throws StoreFailure when it is not a data file; integrityCheck
// looks for damage deeper inside.
Catalogue storedCatalogue(const QString& path);

} // namespace semox
