/*
 * Holds the server's libsodium calls: Argon2id password hashes made and checked, 32-byte random
 * secrets written as URL-safe Base64, and the BLAKE2b digests those secrets are kept as, compared
 * in constant time. InitSecrets must succeed before any of the others is used, since libsodium
 * needs sodium_init first.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include "platform/Errors.h"

namespace rz::server {

bool InitSecrets() { return sodium_init() >= 0; }

QString HashPassword(const QByteArray& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(QStringLiteral("not enough memory to hash the password"));
    return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString& hash, const QByteArray& password) {
    const QByteArray stored = hash.toLatin1();
    // crypto_pwhash_str_verify reads a NUL-terminated string of fewer than crypto_pwhash_STRBYTES
    // characters. An empty string or one of that length or more is refused without calling it.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(stored.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

QString NewSecret(const char* prefix) {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // 32 bytes take 43 Base64 characters without padding; the macro adds one for the terminating
    // NUL, so 44.
    char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // Only the raw bytes are wiped; the encoded text lives on in the returned string.
    sodium_memzero(bytes, sizeof bytes);
    return QString::fromLatin1(prefix) + QString::fromLatin1(text);
}

QString SecretDigest(const QByteArray& secret) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.constData()),
                       static_cast<unsigned long long>(secret.size()), nullptr, 0);
    // The 32-byte digest gives 64 hexadecimal characters plus a NUL, so 65.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return QString::fromLatin1(hex);
}

bool SameDigest(const QString& a, const QString& b) {
    const QByteArray x = a.toLatin1(), y = b.toLatin1();
    // Lengths are compared first; digests of one kind always have the same length, so only the
    // content comparison needs constant time.
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), static_cast<std::size_t>(x.size())) == 0;
}

}  // namespace rz::server
