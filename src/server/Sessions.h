#pragma once
// The browser page's sessions: a random key in a cookie (HttpOnly, SameSite=Strict, Secure under
// TLS), kept here only as its digest, ending after a time unused or at a sign-out. Sessions live
// in memory: a restart signs everybody out.
#include <QHash>
#include <QString>
#include <chrono>
#include <mutex>
#include <optional>

namespace rz::server {

class Sessions {
public:
    explicit Sessions(std::chrono::milliseconds idleLimit) : idleLimit_(idleLimit) {}

    // A new session of the user; returns its key (the cookie's value).
    QString Open(const QString& user);
    // The user of a session key, whose time unused starts again; none when unknown or expired.
    std::optional<QString> UserOf(const QString& key);
    void Close(const QString& key);
    // Ends every session of a user (removed, or signed in elsewhere with a new password).
    void CloseAllOf(const QString& user);

    static constexpr const char* kCookie = "rurozorer_session";
    // The Set-Cookie value that opens or (with an empty key) ends a session.
    std::string Cookie(const QString& key, bool secure) const;

private:
    struct Entry {
        QString user;
        std::chrono::steady_clock::time_point lastUse;
    };
    void DropExpired();

    const std::chrono::milliseconds idleLimit_;
    std::mutex mutex_;
    QHash<QString, Entry> byDigest_;
    static constexpr int kMostSessions = 100000;
};

// The value of one cookie of a Cookie header; empty when absent.
QString CookieValue(const std::string& header, const char* name);

}  // namespace rz::server
