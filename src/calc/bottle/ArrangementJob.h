#pragma once
// The box arrangements priced on threads of their own, so that a window stays responsive while they
// run. The job starts when it is created; destroying it cancels what is left and waits for the threads,
// so no thread outlives its job.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "bottle/BoxArrangements.h"

namespace rz {

struct ArrangementRequest {
    DesignParameters design;
    std::vector<CellArrangement> arrangements;
    Gost9142Scenario scenario;
    int threads = 1;
};

class ArrangementJob {
public:
    // onProgress(done, total) after each row and onDone once at the end (also after a cancel), both on a
    // thread of the job.
    ArrangementJob(ArrangementRequest request, std::function<void(std::size_t, std::size_t)> onProgress = {},
                   std::function<void()> onDone = {});
    ~ArrangementJob();
    ArrangementJob(const ArrangementJob&) = delete;
    ArrangementJob& operator=(const ArrangementJob&) = delete;

    // Stops after the rows under way, and waits.
    void Cancel();
    void Wait();
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Only once Done(): sorted, every row when not cancelled.
    const std::vector<ArrangementRow>& Result() const { return result_; }

private:
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::function<void(std::size_t, std::size_t)> onProgress_;
    std::function<void()> onDone_;
    std::vector<ArrangementRow> result_;
    std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace rz
