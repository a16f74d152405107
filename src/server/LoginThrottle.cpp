/*
 * Keeps one failure record per user name and one per address in a mutex-guarded hash, with
 * prefixed keys so a user and an address of the same text never share a record. Wait reports the
 * longer of the two remaining waits, Failed counts a failure on both records, and Succeeded
 * removes both.
 */
#include "server/LoginThrottle.h"

#include <algorithm>
#include <cmath>

namespace rz::server {
namespace {

QString UserKey(const QString& user) { return QStringLiteral("user ") + user; }
QString AddressKey(const QString& address) { return QStringLiteral("address ") + address; }

}  // namespace

int LoginThrottle::WaitOf(const QString& key, std::chrono::steady_clock::time_point now) const {
    const auto found = records_.constFind(key);
    if (found == records_.constEnd() || found->until <= now) return 0;
    // Rounds up to whole seconds and never below 1: 0.2 s left gives 1, 1.5 s gives 2.
    return std::max(1, static_cast<int>(std::ceil(std::chrono::duration<double>(found->until - now).count())));
}

int LoginThrottle::Wait(const QString& user, const QString& address) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    return std::max(WaitOf(UserKey(user), now), WaitOf(AddressKey(address), now));
}

void LoginThrottle::Fail(const QString& key, std::chrono::steady_clock::time_point now) {
    Record& record = records_[key];
    ++record.failures;
    if (record.failures <= kFreeFailures) return;
    // With kFreeFailures 3, failures 1 to 3 set no wait, the 4th waits 1 s, the 5th 2 s, the 6th 4
    // s, and so on up to the 300 s cap; the doublings are capped at 16 so the shift stays within
    // int.
    const int doublings = std::min(record.failures - kFreeFailures - 1, 16);
    record.until = now + std::chrono::seconds(std::min(kLongestWaitSeconds, 1 << doublings));
}

void LoginThrottle::Failed(const QString& user, const QString& address) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    // Records of long ago are forgotten, so the table stays small under a spray of names.
    if (records_.size() > 100000)
        for (auto it = records_.begin(); it != records_.end();)
            it = it->until + std::chrono::seconds(kLongestWaitSeconds) < now ? records_.erase(it) : std::next(it);
    Fail(UserKey(user), now);
    Fail(AddressKey(address), now);
}

void LoginThrottle::Succeeded(const QString& user, const QString& address) {
    std::lock_guard lock(mutex_);
    records_.remove(UserKey(user));
    records_.remove(AddressKey(address));
}

}  // namespace rz::server
