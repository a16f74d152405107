/*
 * Maps the digest of each session key to its user and last use, guarded by one mutex; the key
 * itself is returned once and never stored. UserOf both checks a session and refreshes it, and
 * deletes it when it finds it expired. Open sweeps out expired sessions only when the table is
 * full.
 */
#include "server/Sessions.h"

#include "server/Secrets.h"

namespace rz::server {

QString Sessions::Open(const QString& user) {
    // Generated before locking, so the mutex is held only for the work on the table.
    const QString key = NewSecret("");
    std::lock_guard lock(mutex_);
    if (byDigest_.size() >= kMostSessions) DropExpired();
    // When nothing had expired, one entry is dropped in the hash's iteration order, whatever its
    // age.
    if (byDigest_.size() >= kMostSessions) byDigest_.erase(byDigest_.begin());
    byDigest_.insert(SecretDigest(key.toLatin1()), Entry{user, std::chrono::steady_clock::now()});
    return key;
}

std::optional<QString> Sessions::UserOf(const QString& key) {
    if (key.isEmpty()) return std::nullopt;
    const QString digest = SecretDigest(key.toLatin1());
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    const auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) return std::nullopt;
    // Strictly over the limit: a session last used exactly idleLimit_ ago still counts as open.
    if (now - found->lastUse > idleLimit_) {
        byDigest_.erase(found);
        return std::nullopt;
    }
    found->lastUse = now;
    return found->user;
}

void Sessions::Close(const QString& key) {
    if (key.isEmpty()) return;
    const QString digest = SecretDigest(key.toLatin1());
    std::lock_guard lock(mutex_);
    // Removing an unknown digest does nothing, so closing a session twice has no further effect.
    byDigest_.remove(digest);
}

void Sessions::CloseAllOf(const QString& user) {
    std::lock_guard lock(mutex_);
    for (auto it = byDigest_.begin(); it != byDigest_.end();)
        it = it->user == user ? byDigest_.erase(it) : std::next(it);
}

// Runs under the lock its caller, Open, already holds.
void Sessions::DropExpired() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = byDigest_.begin(); it != byDigest_.end();)
        it = now - it->lastUse > idleLimit_ ? byDigest_.erase(it) : std::next(it);
}

std::string Sessions::Cookie(const QString& key, bool secure) const {
    std::string cookie = std::string(kCookie) + "=" + key.toStdString() + "; Path=/; HttpOnly; SameSite=Strict";
    // A session cookie: the browser forgets it when it closes; the server ends it when unused.
    if (key.isEmpty()) cookie += "; Max-Age=0";
    if (secure) cookie += "; Secure";
    return cookie;
}

// Returns the first part whose trimmed name matches exactly; the value keeps any further '=':
// "a=1; rurozorer_session=x=y" gives "x=y".
QString CookieValue(const std::string& header, const char* name) {
    const QString wanted = QLatin1String(name);
    for (const QString& part : QString::fromStdString(header).split(QLatin1Char(';'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0 && part.left(equals).trimmed() == wanted) return part.mid(equals + 1).trimmed();
    }
    return QString();
}

}  // namespace rz::server
