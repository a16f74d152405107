#pragma once
// Failed sign-ins slowed per user name and per address: after a few failures each further attempt
// waits twice as long as the last (1 s, 2 s, 4 s … at most 5 minutes); a success clears the
// user's and the address's count. Guessing passwords becomes slow whatever an attacker varies.
#include <QHash>
#include <QString>
#include <chrono>
#include <mutex>

namespace rz::server {

class LoginThrottle {
public:
    static constexpr int kFreeFailures = 3;
    static constexpr int kLongestWaitSeconds = 300;

    // 0 when an attempt of this user from this address may go on; otherwise the seconds to wait.
    int Wait(const QString& user, const QString& address);
    void Failed(const QString& user, const QString& address);
    void Succeeded(const QString& user, const QString& address);

private:
    struct Record {
        int failures = 0;
        std::chrono::steady_clock::time_point until;
    };
    int WaitOf(const QString& key, std::chrono::steady_clock::time_point now) const;
    void Fail(const QString& key, std::chrono::steady_clock::time_point now);

    std::mutex mutex_;
    QHash<QString, Record> records_;
};

}  // namespace rz::server
