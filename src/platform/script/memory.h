// How much memory the process holds, read in each system's own way.
#pragma once

#include <QtGlobal>

namespace semox {

// The memory that the process holds, in bytes; 0 where it cannot be told. On Windows the commit charge,
// which counts what has been paged out too; elsewhere the resident size.
qint64 processMemory();

// The most memory that the process has held in memory at once so far, in bytes; 0 where it cannot be told.
qint64 peakProcessMemory();

} // namespace semox
