/*
 * A thread pool for httplib connections. It grows on demand up to maxThreads_, with idle_ counting
 * threads free to take a job. All of its state is guarded by one mutex.
 */
#include "server/ConnectionPool.h"

#include <system_error>

namespace rz::server {

void ConnectionPool::enqueue(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(fn));
    // A thread is added only when jobs outnumber idle threads: with 2 idle threads and 3 jobs
    // waiting, one thread is started.
    if (static_cast<int>(waiting_.size()) > idle_ && static_cast<int>(threads_.size()) < maxThreads_) {
        try {
            threads_.emplace_back([this] { Work(); });
            ++idle_;
        } catch (const std::system_error&) {
            // No thread to be had now: the connection waits for one of the others.
        }
    }
    wake_.notify_one();
}

void ConnectionPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    // The threads are joined outside the lock, because each worker must take the lock again to see
    // shuttingDown_.
    for (std::thread& thread : threads) thread.join();
}

void ConnectionPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !waiting_.empty() || shuttingDown_; });
        // A worker exits only when no jobs are left, so any queued connections are served before
        // shutdown finishes.
        if (waiting_.empty()) return;
        std::function<void()> job = std::move(waiting_.front());
        waiting_.pop_front();
        --idle_;
        lock.unlock();
        job();
        // Drops the job's captured state before the lock is taken again.
        job = nullptr;
        lock.lock();
        ++idle_;
    }
}

}  // namespace rz::server
