#pragma once
// A range of designs answered as it is calculated: the rows go to the workers a window at a time
// and come back in input order, each written as soon as it and those before it are done, so a
// table of any length never has more than the window's rows of output in memory.
#include <QByteArray>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "requests/RangeRun.h"
#include "server/WorkQueue.h"

namespace rz::server {

class RangeStream : public std::enable_shared_from_this<RangeStream> {
public:
    // The table's rows are calculated with `search` on `queue`, at most `window` at a time.
    RangeStream(RangeTable table, bool search, WorkQueue& queue, std::size_t window);

    // The header row (with the byte-order mark), then the next rows in order: what is done, at
    // least one row, waiting for it. Empty once every row was given.
    QByteArray Next();
    bool Finished() const;
    // The client is gone: rows not started are not calculated.
    void Abandon();

private:
    void SubmitMore();
    void Calculate(std::size_t row);

    RangeTable table_;
    const bool search_;
    const RangeDesigns designs_;
    WorkQueue& queue_;
    const std::size_t window_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::optional<QByteArray>> slots_;  // row i in slot i % window
    std::size_t submitted_ = 0, written_ = 0;
    bool headerWritten_ = false;
    bool abandoned_ = false;
};

}  // namespace rz::server
