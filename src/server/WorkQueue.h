#pragma once
// The calculation workers: a fixed number of threads and a bounded queue in front of them. A
// request whose job finds the queue full is answered 503 at once instead of waiting without end;
// a job that waited past its request's time limit is dropped unrun.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rz::server {

class WorkQueue {
public:
    WorkQueue(int workers, int capacity);
    ~WorkQueue();  // runs what waits, then ends the workers
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Queues the job; false (nothing queued) when `capacity` jobs wait already.
    bool TrySubmit(std::function<void()> job);
    // Queues the job, waiting for room (the rows of a range, which were admitted as one request).
    void Submit(std::function<void()> job);

    int Workers() const { return static_cast<int>(threads_.size()); }
    int Waiting() const;
    int Running() const { return running_; }

private:
    void Work();

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    std::atomic<int> running_{0};
    bool stopping_ = false;
};

}  // namespace rz::server
