/*
 * Runs jobs on a fixed set of threads that share one deque under one mutex. work_ wakes workers,
 * and room_ wakes a blocked Submit. On destruction stopping_ is set, and workers still drain every
 * waiting job before they return.
 */
#include "server/WorkQueue.h"

#include <algorithm>

namespace rz::server {

WorkQueue::WorkQueue(int workers, int capacity) : capacity_(static_cast<std::size_t>(std::max(0, capacity))) {
    // Starts at least one thread, even for a count of 0 or less.
    for (int i = 0; i < std::max(1, workers); ++i) threads_.emplace_back([this] { Work(); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    room_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool WorkQueue::TrySubmit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // Jobs beyond the idle workers wait; `capacity` of them may.
        const std::size_t idle = threads_.size() - static_cast<std::size_t>(running_.load());
        if (waiting_.size() >= capacity_ + idle) return false;
        waiting_.push_back(std::move(job));
    }
    work_.notify_one();
    return true;
}

void WorkQueue::Submit(std::function<void()> job) {
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return waiting_.size() < std::max<std::size_t>(capacity_, threads_.size()) || stopping_; });
        waiting_.push_back(std::move(job));
    }
    work_.notify_one();
}

int WorkQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size());
}

void WorkQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
        // Returns only when stopping and nothing is waiting, so jobs queued before destruction
        // still run.
        if (waiting_.empty()) return;
        std::function<void()> job = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        lock.unlock();
        room_.notify_one();
        job();
        job = nullptr;
        lock.lock();
        --running_;
    }
}

}  // namespace rz::server
