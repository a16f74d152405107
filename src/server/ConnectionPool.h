#pragma once
// The threads that serve connections: one per open connection, made as connections come and kept
// for the next ones, at most `maxThreads`; connections beyond wait for a free thread. A thread
// only reads, routes and writes (the calculations run on the work queue's workers), so many slow
// clients cost threads, not the service.
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace rz::server {

class ConnectionPool : public httplib::TaskQueue {
public:
    explicit ConnectionPool(int maxThreads) : maxThreads_(maxThreads) {}
    ~ConnectionPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override;
    // Serves the connections still waiting, then ends every thread.
    void shutdown() override;

private:
    void Work();

    const int maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace rz::server
