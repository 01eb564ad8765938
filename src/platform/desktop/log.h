// The program's log: what it has to say for whoever looks after it, kept where a windowed program without
// a console can still be read afterwards.
#pragma once

#include <QString>

namespace semox {

// From here on every message of Qt's logging (qWarning and the rest, Qt's own included) is appended to
// the file, with its time, and still handed to the handler that was there before. The file and its
// folder are made only when there is something to write. A log that has grown past a megabyte is moved
// aside to <name>.old when the first message of a run comes, so that two runs' worth are kept.
void logTo(const QString& file);

} // namespace semox
