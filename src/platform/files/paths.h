// Where a path leads, for the rules that keep a program's files in their folders.
#pragma once

#include <QString>

namespace semox {

// The path once its links are followed: the canonical path of the part that exists, with the rest after
// it. Empty when it goes through a link that leads nowhere, since writing there makes whatever the link
// names.
QString resolvedPath(const QString& path);
// Whether the two lead to the same place, in the letter case that the system tells apart.
bool isSamePath(const QString& one, const QString& other);
// Whether the path is the folder or lies below it, both resolved.
bool liesIn(const QString& path, const QString& folder);
// Whether the file lies on this computer's own disks rather than on a share; on Windows a drive that can be
// taken out does not count either. False where that cannot be told.
bool isOnFixedDisk(const QString& path);

} // namespace semox
