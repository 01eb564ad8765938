// Makes a data file under a passing name, so that its real name never stands for half a file.
#pragma once

#include "platform/files/disk.h"
#include "platform/store/connection.h"

namespace semox {

// Any file at the path is replaced once `fill` has returned, and left alone when it throws.
void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill);
// The same for a draft that `write` writes as a plain file; it is synced before it takes the path.
void makeFile(const QString& path, const std::function<void(const QString& draft)>& write);

QString journalOf(const QString& path);
// Before a data file is replaced: a journal that it left behind would be played back into the new one.
void discardJournal(const QString& path);

} // namespace semox
