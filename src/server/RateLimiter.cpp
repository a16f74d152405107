/*
 * Keeps one token bucket per client under a single mutex: each Take refills the caller's bucket by
 * the elapsed time times the rate, capped at burst, then spends a token or returns the seconds to
 * wait.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace rz::server {

int RateLimiter::Take(const QString& client) {
    if (rate_ <= 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    // Full buckets say nothing: they are dropped now and then, so the table stays small.
    if (buckets_.size() > 100000)
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            const double seconds = std::chrono::duration<double>(now - it->filled).count();
            // A bucket that would be full by now acts the same as a new one, so erasing it changes
            // no answer.
            it = it->tokens + seconds * rate_ >= burst_ ? buckets_.erase(it) : std::next(it);
        }
    auto found = buckets_.find(client);
    // A new client starts with a full bucket.
    if (found == buckets_.end()) found = buckets_.insert(client, Bucket{static_cast<double>(burst_), now});
    Bucket& bucket = *found;
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min<double>(burst_, bucket.tokens + seconds * rate_);
    bucket.filled = now;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return 0;
    }
    // With a rate of 2 and 0.3 tokens, (1 - 0.3) / 2 = 0.35 s, which rounds up to 1.
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / rate_)));
}

}  // namespace rz::server
