/*
 * Hashes and checks staff passwords in libsodium's password-hash string format, after folding
 * ASCII capitals to lower case so that hashing and checking see the same bytes. ensureSodium runs
 * the library's one-time set-up before either call, and both throw AppError if that set-up failed.
 */
#include "data/passwords.h"

#include "data/errors.h"

#include <sodium.h>

namespace {
// Only the bytes 'A' to 'Z' change: every byte of a multibyte UTF-8 character is 0x80 or above, so
// other letters pass unchanged.
QByteArray folded(const QString &password)
{
    QByteArray bytes = password.toUtf8();
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return bytes;
}

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(QStringLiteral("cannot initialise the password library"));
}
} // namespace

QString HashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = folded(password);
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login waits a fraction of a second at most.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw AppError(QStringLiteral("out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &password, const QString &storedHash)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // A stored hash that is empty, or too long to leave room for the terminating zero in the
    // buffer, is refused before the library sees it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    char buffer[crypto_pwhash_STRBYTES] = {};
    memcpy(buffer, hash.constData(), static_cast<size_t>(hash.size()));
    const QByteArray bytes = folded(password);
    return crypto_pwhash_str_verify(buffer, bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}
