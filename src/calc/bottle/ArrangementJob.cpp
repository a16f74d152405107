/*
 * The constructor starts one thread that prices all arrangements with cancel_ as its stop flag,
 * stores the rows, then sets done_ with release order before calling onDone_, so whoever sees
 * Done() also sees the result.
 */
#include "bottle/ArrangementJob.h"

#include <utility>

namespace rz {

ArrangementJob::ArrangementJob(ArrangementRequest request, std::function<void(std::size_t, std::size_t)> onProgress,
                               std::function<void()> onDone)
    : onProgress_(std::move(onProgress)), onDone_(std::move(onDone)), thread_([this, request = std::move(request)] {
          result_ = PriceArrangements(request.design, request.arrangements, request.scenario, onProgress_, &cancel_,
                                      request.threads);
          done_.store(true, std::memory_order_release);
          if (onDone_) onDone_();
      }) {}

ArrangementJob::~ArrangementJob() { Cancel(); }

void ArrangementJob::Cancel() {
    cancel_.store(true);
    Wait();
}

void ArrangementJob::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace rz
