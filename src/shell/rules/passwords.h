// Passwords, which are kept only as salted Argon2id hashes.
#pragma once

#include <QString>

namespace semox::shell {

// A user id or a password as it counts: without blanks around it, and no more than its field takes.
QString asTaken(const QString& typed);

QString hashPassword(const QString& typed);
// False for anything stored that is no such hash.
bool passwordMatches(const QString& typed, const QString& hash);

} // namespace semox::shell
