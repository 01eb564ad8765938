/*
 * Hashes and checks passwords with libsodium after cutting the typed text to the form in which it
 * counts. Both ways go through bytesToHash(), so the same typing gives the same bytes when it is
 * set and when it is checked.
 */
#include "shell/rules/passwords.h"

#include "platform/values/big5.h"
#include "platform/values/failure.h"

#include <sodium.h>

namespace semox::shell {

namespace {

QByteArray bytesToHash(const QString& typed)
{
    // A second call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw Failure("無法啟動密碼處理");
    return asTaken(typed).toUtf8();
}

} // namespace

QString asTaken(const QString& typed)
{
    constexpr int width = 20;
    // The second trim takes off a blank that the cut may leave at the end.
    return big5::left(typed.trimmed(), width).trimmed();
}

QString hashPassword(const QString& typed)
{
    const QByteArray password = bytesToHash(typed);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.constData(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Failure("記憶體不足,無法處理密碼");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& typed, const QString& hash)
{
    const QByteArray password = bytesToHash(typed);
    // The stored string carries its own salt and cost limits, so hashes made under other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), password.constData(), password.size()) == 0;
}

} // namespace semox::shell
