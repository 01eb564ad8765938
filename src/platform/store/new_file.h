// Makes a data file under a passing name, so that its real name never stands for half a file.
#pragma once

#include "platform/store/connection.h"

#include <system_error>

namespace semox {

// Any file at the path is replaced once `fill` has returned, and left alone when it throws.
void makeDataFile(const QString& path, const std::function<void(Connection&)>& fill);
// The same for a draft that `write` writes as a plain file; it is synced before it takes the path.
void makeFile(const QString& path, const std::function<void(const QString& draft)>& write);

// Whether what was written to the file has reached the disk.
bool reachesDisk(const QString& path);

// Gives the file at `from` the name `to`, in place of any file that bears it. Until its folder is synced a
// power cut can undo that, and bring back the file that was replaced. On Windows the move itself goes
// through to the disk.
std::error_code renameFile(const QString& from, const QString& to);
// Makes lasting what was renamed, created or deleted in the folder. A folder that its disk cannot sync
// passes, as there is nothing more to be done for it.
std::error_code syncFolder(const QString& folder);
// The cause of the file call that has just failed, as the causes that a message names.
std::error_code lastFileError();
// Both, for one file.
std::error_code moveIntoPlace(const QString& from, const QString& to);
// Makes the folder with those above it, as far as they are missing, and syncs the folder that holds each
// one made: otherwise a power cut could take it away with the files put into it.
std::error_code makeLastingFolder(const QString& path);

// Each step by which a file becomes lasting is told to the watcher once it is taken: a file synced, or a
// folder whose names reached the disk. For a test that stands in for the disk; nobody watches otherwise.
enum class DiskStep { FileSynced, FolderSynced };
using DiskWatcher = std::function<void(DiskStep step, const QString& path)>;
void watchDisk(DiskWatcher watcher);

QString journalOf(const QString& path);
// Before a data file is replaced: a journal that it left behind would be played back into the new one.
void discardJournal(const QString& path);

} // namespace semox
