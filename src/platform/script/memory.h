// How much memory the process holds, read in each system's own way.
#pragma once

#include <QtGlobal>

namespace semox {

// The memory that the process holds, in bytes; 0 where it cannot be told. On Windows the commit charge,
// which counts what has been paged out too; elsewhere the resident size.
qint64 processMemory();

// The most memory that the process has held in memory at once so far, in bytes; 0 where it cannot be told.
qint64 peakProcessMemory();

// The memory that the process has taken for itself, in bytes, resident or paged out: not the pages of the
// files that it maps, nor of the program and its libraries, which the system drops and reads again as it
// needs the room; on Windows all that it has committed, touched or not, as Windows counts it, with each
// thread's stack counted by the pages in use, which is what Windows commits of a stack. 0 where it cannot be
// told. No system keeps its peak. On Windows it takes a walk through the process's memory, a millisecond or
// two.
qint64 privateProcessMemory();

struct PrivateMemory {
    qint64 taken = 0; // what privateProcessMemory() gives
    // The same with every thread's stack counted whole, as Wine commits it; elsewhere the same figure.
    qint64 committed = 0;
};
PrivateMemory privateMemory();

} // namespace semox
