// Looking at a data file's pages for damage. None of it may run inside a transaction.
#pragma once

#include "platform/store/store.h"

#include <optional>

namespace semox {

// A look at every page, and whether each index holds what its table says that it should: a row whose key
// damage changed, or an entry that names another row, makes a file unsound as surely as a broken page. A
// large file is looked at on several threads.
bool isSound(Store& store);

// The same look, taken apart on the given number of threads whatever the file's size. Nothing when it
// cannot be taken apart, or when a save landed while it was under way.
std::optional<bool> isSoundTableByTable(Store& store, int threads);

// What is wrong with the file, or with one table of it; nothing when it is sound.
QStringList integrityCheck(Store& store, const QString& table = {});

} // namespace semox
