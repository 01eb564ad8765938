#include "runtime/temporary.h"

#include "platform/files/disk.h"
#include "runtime/session.h"
#include "runtime/site_files.h"

#include <QRandomGenerator>

namespace semox {
namespace {

QString uniqueName()
{
    constexpr int base = 36;
    constexpr int length = 9;
    // Ticks of a 36th of a millisecond, within which programs that share the folder scatter.
    static qint64 last = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * base + QRandomGenerator::system()->bounded(base);
    last = std::max(last + 1, now);
    return '_' + QString::number(last, base).toUpper().rightJustified(length, '0').right(length);
}

} // namespace

QString tempfile(const Session& session, const QString& kind)
{
    return kind.toUpper() == "F" ? QDir(session.tempFolder()).filePath(uniqueName()) : uniqueName();
}

void erasetemp(const Session& session, const QString& name)
{
    for (const QString& file : temporaryFiles(session, name))
        removeFile(file);
}

} // namespace semox
