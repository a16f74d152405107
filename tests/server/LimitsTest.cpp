// The limits that do not need a server: the rate per client, failed sign-ins, the work queue and
// the sessions' idle time.
#include <QString>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "server/LimitedJob.h"
#include "server/LoginThrottle.h"
#include "server/RateLimiter.h"
#include "server/Sessions.h"
#include "server/WorkQueue.h"

using namespace rz::server;
using namespace std::chrono_literals;

TEST(RateLimiter, AClientBeyondItsBurstWaitsAndOthersDoNot) {
    // The first three takes for "a" use up its burst of 3 and wait 0. The fourth has to wait 1,
    // while "b" still has a full burst of its own.
    RateLimiter limiter(1, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a"), 0);
    EXPECT_EQ(limiter.Take("a"), 1);
    EXPECT_EQ(limiter.Take("b"), 0);
    // A rate of 0 turns the limit off: a hundred takes in a row, far past the burst of 1, all wait
    // 0.
    RateLimiter unlimited(0, 1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(unlimited.Take("a"), 0);
}

TEST(LoginThrottle, FailuresAfterTheFreeOnesDoubleTheWaitForTheUserAndTheAddress) {
    LoginThrottle throttle;
    // No wait is asked before any of the free failures.
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) {
        EXPECT_EQ(throttle.Wait("alice", "10.0.0.1"), 0);
        throttle.Failed("alice", "10.0.0.1");
    }
    // After exactly kFreeFailures failures there is still no wait; only the failure that follows
    // starts one.
    EXPECT_EQ(throttle.Wait("alice", "10.0.0.1"), 0);
    throttle.Failed("alice", "10.0.0.1");
    // One failure past the free ones gives a wait of 1. It is shared by the same user from any
    // address and by any user from the same address, and a pair sharing neither waits 0.
    EXPECT_EQ(throttle.Wait("alice", "10.0.0.2"), 1);  // the same user from elsewhere
    EXPECT_EQ(throttle.Wait("bob", "10.0.0.1"), 1);    // another user from the same address
    EXPECT_EQ(throttle.Wait("bob", "10.0.0.2"), 0);
    throttle.Failed("alice", "10.0.0.1");
    // A second failure past the free ones doubles the wait from 1 to 2.
    EXPECT_EQ(throttle.Wait("alice", "10.0.0.1"), 2);
    throttle.Succeeded("alice", "10.0.0.1");
    // A success clears the wait for that user and address.
    EXPECT_EQ(throttle.Wait("alice", "10.0.0.1"), 0);
}

TEST(WorkQueue, AFullQueueRefusesAndALateJobIsDroppedUnrun) {
    // One job runs and one waits, so a third submission finds no room.
    WorkQueue queue(1, 1);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    auto hold = [&] {
        while (!release) std::this_thread::sleep_for(1ms);
        ++ran;
    };
    ASSERT_TRUE(queue.TrySubmit(hold));  // runs
    while (queue.Running() == 0) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(queue.TrySubmit(hold));   // waits
    EXPECT_FALSE(queue.TrySubmit(hold));  // no room
    // On the full queue RunLimited ends with QueueFull and never calls the job. Otherwise ran
    // could reach 2 before both held jobs had finished.
    const auto late = RunLimited<int>(queue, 20ms, [&](const JobLimit&) {
        ++ran;
        return 1;
    });
    EXPECT_EQ(late.end, JobEnd::QueueFull);
    // Releasing the held jobs lets both finish, and waiting for ran to reach 2 leaves the queue
    // empty for the runs below.
    release = true;
    while (ran < 2) std::this_thread::sleep_for(1ms);
    // With room in the queue, the job ends Done within its limit and its return value comes back
    // in value.
    const auto done = RunLimited<int>(queue, 1000ms, [](const JobLimit&) { return 7; });
    EXPECT_EQ(done.end, JobEnd::Done);
    EXPECT_EQ(*done.value, 7);
    // The job polls limit.Over() and throws JobOverLimit once its 20ms are over, which RunLimited
    // reports as TimedOut. The return after the throw is never reached.
    const auto slow = RunLimited<int>(queue, 20ms, [](const JobLimit& limit) {
        while (!limit.Over()) std::this_thread::sleep_for(1ms);
        throw JobOverLimit{};
        return 0;
    });
    EXPECT_EQ(slow.end, JobEnd::TimedOut);
}

TEST(Sessions, ASessionEndsUnusedOrClosedAndIsKeptOnlyAsADigest) {
    // Sessions end after 50ms unused; the 80ms sleep below goes past that.
    Sessions sessions(50ms);
    const QString key = sessions.Open("alice");
    EXPECT_EQ(sessions.UserOf(key), QString("alice"));
    // The key with one extra character added names no session.
    EXPECT_EQ(sessions.UserOf(key + "x"), std::nullopt);
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(sessions.UserOf(key), std::nullopt);
    const QString other = sessions.Open("bob");
    sessions.Close(other);
    EXPECT_EQ(sessions.UserOf(other), std::nullopt);
    // Asked for a secure cookie, Cookie adds Secure to HttpOnly and SameSite=Strict; asked for an
    // insecure one, it leaves Secure out.
    EXPECT_NE(sessions.Cookie(key, true).find("HttpOnly; SameSite=Strict; Secure"), std::string::npos);
    EXPECT_EQ(sessions.Cookie(key, false).find("Secure"), std::string::npos);
    // CookieValue picks the named cookie out of a Cookie header with several, dropping the space
    // after its value.
    EXPECT_EQ(CookieValue("a=1; rurozorer_session=abc ; b=2", Sessions::kCookie), "abc");
}
