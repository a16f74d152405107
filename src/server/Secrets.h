#pragma once
// Passwords, tokens and session keys, through libsodium: passwords hashed with Argon2id
// (crypto_pwhash), tokens and session keys random and kept only as their BLAKE2b digest, so the
// accounts file and the server's memory hold nothing a thief could sign in with.
#include <QByteArray>
#include <QString>

namespace rz::server {

// Initialises libsodium; false when it cannot start (no entropy source). Safe to call again.
bool InitSecrets();

// The Argon2id hash string of a password (its own salt and costs inside). Raises AppError when
// the memory for it cannot be had.
QString HashPassword(const QByteArray& password);
// Whether the password matches the hash string; false for a malformed hash.
bool PasswordMatches(const QString& hash, const QByteArray& password);

// A new secret of 32 random bytes, written in URL-safe Base64 without padding, with a prefix
// that says what it is ("rzt_" for API tokens, "" for session keys).
QString NewSecret(const char* prefix);
// The digest a secret is kept as: BLAKE2b-256, hexadecimal.
QString SecretDigest(const QByteArray& secret);
// Compares two digests in constant time.
bool SameDigest(const QString& a, const QString& b);

}  // namespace rz::server
