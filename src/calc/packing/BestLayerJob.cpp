/*
 * Runs SolveBestLayer on the job's own thread with the cancel flag wired into its options,
 * publishes the result through done_, then calls onDone.
 */
#include "packing/BestLayerJob.h"

#include <utility>

namespace rz {

BestLayerJob::BestLayerJob(BestLayerRequest request, LayerOptions options, std::function<void()> onDone)
    : onDone_(std::move(onDone)), thread_([this, request = std::move(request), options] { Run(request, options); }) {}

BestLayerJob::~BestLayerJob() { Cancel(); }

void BestLayerJob::Run(const BestLayerRequest& request, LayerOptions options) {
    options.cancel = &cancel_;
    result_ = SolveBestLayer(request, options);
    // Released before onDone, so whoever reads Done() as true also sees result_.
    done_.store(true, std::memory_order_release);
    if (onDone_) onDone_();
}

void BestLayerJob::Cancel() {
    RequestCancel();
    Wait();
}

void BestLayerJob::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace rz
