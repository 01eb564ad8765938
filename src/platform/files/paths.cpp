#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>

namespace semox {
namespace {

// Windows finds a file in any letter case, so a name in other letters is the same file.
constexpr Qt::CaseSensitivity letterCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(QString(path).replace('\\', '/')).absoluteFilePath());
    QStringList rest;
    for (;;) {
        const QFileInfo here(existing);
        if (here.exists())
            return QDir::cleanPath((QStringList{here.canonicalFilePath()} + rest).join('/'));
        if (here.isSymLink())
            return {};
        const QString above = here.absolutePath();
        if (above == existing || here.fileName().isEmpty())
            return {};
        rest.prepend(here.fileName());
        existing = above;
    }
}

bool isSamePath(const QString& one, const QString& other)
{
    const QString first = resolvedPath(one);
    return !first.isEmpty() && first.compare(resolvedPath(other), letterCase) == 0;
}

bool liesIn(const QString& path, const QString& folder)
{
    const QString inner = resolvedPath(path);
    QString outer = resolvedPath(folder);
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    if (!outer.endsWith('/'))
        outer += '/';
    return inner.compare(outer.chopped(1), letterCase) == 0 || inner.startsWith(outer, letterCase);
}

} // namespace semox
