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

// What a file lacks, by name: of the tables in `tables` and their fields, and of the views in `views`. A
// file whose field list was kept while a table was dropped says nothing of it in storedCatalogue.
struct Shortfall {
    QStringList missing;    // tables that the file does not hold
    QStringList incomplete; // tables without some of their fields; views missing or no longer read as made
    bool isEmpty() const { return missing.isEmpty() && incomplete.isEmpty(); }
};
Shortfall shortfallIn(const QString& path, const Catalogue& tables, const Catalogue& views = {});

} // namespace semox
