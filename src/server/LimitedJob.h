#pragma once
// A request's calculation handed to the work queue and waited for within the request's time
// limit. The job sees the limit: it is dropped when it reaches a worker too late, and a search
// asks it between its steps, so a request past its limit stops calculating.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "server/ConnectionStream.h"
#include "server/WorkQueue.h"

namespace rz::server {

// The time a job may take; shared between the waiting request and the worker.
class JobLimit {
public:
    explicit JobLimit(Clock::time_point deadline) : deadline_(deadline) {}
    bool Over() const { return cancelled_ || Clock::now() >= deadline_; }
    void Cancel() { cancelled_ = true; }
    Clock::time_point Deadline() const { return deadline_; }

private:
    const Clock::time_point deadline_;
    std::atomic<bool> cancelled_{false};
};

// Thrown inside a job whose limit is over, to stop it where it stands.
struct JobOverLimit {};

enum class JobEnd { Done, QueueFull, TimedOut };

template <class T>
struct LimitedResult {
    JobEnd end = JobEnd::Done;
    std::optional<T> value;
};

// Runs job(limit) on the queue and waits for it until the limit. An exception of the job is
// raised here; a job stopped by JobOverLimit ends as TimedOut.
template <class T>
LimitedResult<T> RunLimited(WorkQueue& queue, std::chrono::milliseconds timeLimit,
                            std::function<T(const JobLimit&)> job) {
    auto limit = std::make_shared<JobLimit>(Clock::now() + timeLimit);
    auto promise = std::make_shared<std::promise<std::optional<T>>>();
    std::future<std::optional<T>> future = promise->get_future();
    const bool queued = queue.TrySubmit([limit, promise, job = std::move(job)] {
        try {
            if (limit->Over()) {
                promise->set_value(std::nullopt);
                return;
            }
            promise->set_value(job(*limit));
        } catch (const JobOverLimit&) {
            promise->set_value(std::nullopt);
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (!queued) return {JobEnd::QueueFull, std::nullopt};
    if (future.wait_until(limit->Deadline()) != std::future_status::ready) {
        limit->Cancel();
        return {JobEnd::TimedOut, std::nullopt};
    }
    std::optional<T> value = future.get();
    if (!value) return {JobEnd::TimedOut, std::nullopt};
    return {JobEnd::Done, std::move(value)};
}

}  // namespace rz::server
