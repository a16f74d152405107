#pragma once
// The best layer searched on a thread of its own, so that a window stays responsive while it runs. The
// job starts when it is created; destroying it cancels the search and waits for the thread, so no
// thread outlives its job.
#include <atomic>
#include <functional>
#include <thread>

#include "packing/BestLayer.h"

namespace rz {

class BestLayerJob {
public:
    // onDone is called once, on the job's thread, when the result is ready (also after a cancel).
    BestLayerJob(BestLayerRequest request, LayerOptions options, std::function<void()> onDone = {});
    ~BestLayerJob();
    BestLayerJob(const BestLayerJob&) = delete;
    BestLayerJob& operator=(const BestLayerJob&) = delete;

    // Asks the search to stop with what it has, and waits for it.
    void Cancel();
    // Asks the search to stop with what it has and returns at once; onDone follows soon.
    void RequestCancel() { cancel_.store(true); }
    // Waits until the result is ready.
    void Wait();
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Only once Done().
    const BestLayer& Result() const { return result_; }

private:
    void Run(const BestLayerRequest& request, LayerOptions options);

    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::function<void()> onDone_;
    BestLayer result_;
    std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace rz
