// Correcting and adding the places of one level of the address tree. None is ever removed.
#pragma once

#include "platform/store/store.h"

namespace semox::maintenance {

// Rows of ADDR with the tick tranmk, which marks the lines to save.
Table withUpdateMarks(Table places);

// Stores the ticked lines, all or none. A line that is not on file becomes a new place under the parent.
void savePlaces(Store& store, const QString& fatherno, const Table& lines);

} // namespace semox::maintenance
