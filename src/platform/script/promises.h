// Promises whose jobs the host runs. The engine's own hand their jobs to the event loop, where they would run
// after the program has ended, outside its bounds of time and memory, and after its tables were closed. These
// keep the same language but queue their jobs here, so that a run can finish them before it ends.
#pragma once

#include <QString>

namespace semox {

// A function of (global, keys), keys as the native walks give them, that puts Promise in the engine's place
// and gives {run, drop}: run() runs every job queued, and those that they queue, until none is left, and
// gives {failed, thrown} for the first job that threw or the first promise rejected that nothing took up;
// drop() forgets the jobs still queued and those rejections.
extern const QString promiseSource;

} // namespace semox
