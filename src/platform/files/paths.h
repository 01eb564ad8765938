// Where a path leads, for the rules that keep a program's files in their folders.
#pragma once

#include <QString>

namespace semox {

// The path once its links are followed: the canonical path of the part that exists, with the rest after
// it. Empty when it goes through a link that leads nowhere, since writing there makes whatever the link
// names. On Windows it is also the path that the system itself makes of other spellings of it: a name
// that ends in dots or spaces, a stream of a file ("x.db::$DATA", "x.db:y") and a short 8.3 name.
QString resolvedPath(const QString& path);
// Whether the two lead to the same place, in the letter case that the system tells apart.
bool isSamePath(const QString& one, const QString& other);
// Whether the path is the folder or lies below it, both resolved.
bool liesIn(const QString& path, const QString& folder);
// Whether the file lies on this computer's own disks rather than on a share; on Windows a drive that can be
// taken out does not count either. False where that cannot be told.
bool isOnFixedDisk(const QString& path);

// Whether a name holds a control character, such as a NUL, which ends it early for the system.
bool hasControlCharacter(const QString& name);
// The name with each control character written as \u followed by its four hex digits, for a message.
QString withControlsShown(const QString& name);

} // namespace semox
