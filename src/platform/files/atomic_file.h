// Reads whole files, and replaces them in one step so that nobody ever finds one half written.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace semox {

// All of these throw a Failure that names the path and the cause; the old file then stays as it was.
QByteArray readFile(const QString& path);
void replaceFile(const QString& path, const QByteArray& bytes);
// For writers that want a path. The temporary one lies in the same folder, has the same suffix and does
// not exist yet. Whatever the writer throws is passed on.
void replaceFile(const QString& path, const std::function<void(const QString& temporaryPath)>& write);

// With the folders above it, as far as they are missing.
void makeFolder(const QString& path);

} // namespace semox
