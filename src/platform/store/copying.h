// Work on a data file as a whole: copying it, checking it and tidying it. None of it may run inside a
// transaction.
#pragma once

#include "platform/files/atomic_file.h"
#include "platform/store/soundness.h"
#include "platform/store/store.h"

namespace semox {

// Called before each step of a copy. If it throws, the destination stays as it was.
using CopyProgress = std::function<void(int pagesDone, int pages)>;

// Writes one consistent state of the live data to a file, which replaces any at that path once complete.
// Says what it wrote when it copied the bytes of the file as they lie; a copy made page by page is not
// measured.
std::optional<FileMeasure> copyTo(Store& store, const QString& path, const CopyProgress& progress = {});
// Replaces all of the live data with a file's, wholly or not at all. A file that is damaged or no data file
// is refused. The store cannot be used from within `progress`.
void copyFrom(Store& store, const QString& path, const CopyProgress& progress = {});

// Gives the room of deleted rows back. Rows keep their ids.
void pack(Store& store);
// One table, or all.
void reindex(Store& store, const QString& table = {});

} // namespace semox
