#pragma once
// Requests per client: a token bucket per client (its account, or its address when it has none)
// that fills at `rate` per second up to `burst`. A client beyond it is told when to come back.
#include <QHash>
#include <QString>
#include <chrono>
#include <mutex>

namespace rz::server {

class RateLimiter {
public:
    // rate 0: no limit.
    RateLimiter(double rate, int burst) : rate_(rate), burst_(burst) {}

    // 0 when the request may go on; otherwise the seconds until it may (at least 1).
    int Take(const QString& client);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point filled;
    };
    const double rate_;
    const int burst_;
    std::mutex mutex_;
    QHash<QString, Bucket> buckets_;
};

}  // namespace rz::server
