/*
 * Writes a CSV table of design results in input order while its rows run on a work queue. The
 * writer calls Next again and again. The first call gives the header. Each later call submits rows
 * up to one window ahead of what is written, waits for the next row in order and takes every
 * finished row that follows it. Calculate runs on the workers and fills a ring of slots. Abandon
 * stops rows that have not started yet.
 */
#include "server/RangeStream.h"

#include "platform/CsvTable.h"

namespace rz::server {

RangeStream::RangeStream(RangeTable table, bool search, WorkQueue& queue, std::size_t window)
    : table_(std::move(table)), search_(search), designs_(table_.columns, search), queue_(queue),
      window_(std::max<std::size_t>(1, window)), slots_(window_) {}

bool RangeStream::Finished() const {
    std::lock_guard lock(mutex_);
    return headerWritten_ && written_ == table_.rows.size();
}

void RangeStream::Abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
}

void RangeStream::Calculate(std::size_t row) {
    {
        std::lock_guard lock(mutex_);
        // The flag is checked under the lock; a row that started before Abandon still runs to its
        // end.
        if (abandoned_) return;
    }
    QByteArray line;
    try {
        line = CsvRow(designs_.Run(table_.rows[row]));
    } catch (const std::exception& e) {
        // No row is lost: its cells as given, no results, and why in the error column.
        QStringList cells = table_.rows[row];
        const qsizetype width = RangeHeader(table_.columns, search_).size();
        while (cells.size() < width - 2) cells << QString();
        cells << QString::fromLocal8Bit(e.what()) << QString();
        line = CsvRow(cells);
    }
    std::lock_guard lock(mutex_);
    // The row's input is freed once it has been calculated.
    table_.rows[row] = QStringList();  // its input is no longer needed
    // This slot is free: SubmitMore keeps submitted_ within written_ + window_, so the slot of row
    // r was emptied when row r - window_ was written.
    slots_[row % window_] = std::move(line);
    done_.notify_all();
}

void RangeStream::SubmitMore() {
    for (;;) {
        std::size_t row;
        {
            std::lock_guard lock(mutex_);
            // With a window of 4 and 2 rows written, rows up to index 5 may be submitted.
            if (submitted_ >= table_.rows.size() || submitted_ >= written_ + window_) return;
            row = submitted_++;
        }
        // shared_from_this keeps the stream alive while queued jobs hold it, so the stream must be
        // owned by a shared_ptr.
        queue_.Submit([self = shared_from_this(), row] { self->Calculate(row); });
    }
}

QByteArray RangeStream::Next() {
    {
        std::lock_guard lock(mutex_);
        if (!headerWritten_) {
            headerWritten_ = true;
            return CsvContent({RangeHeader(table_.columns, search_)});
        }
        if (written_ == table_.rows.size()) return QByteArray();
    }
    SubmitMore();
    QByteArray text;
    {
        std::unique_lock lock(mutex_);
        // Only the next row in order is awaited; later rows that finish first wait in their slots.
        done_.wait(lock, [this] { return slots_[written_ % window_].has_value(); });
        while (written_ < table_.rows.size() && slots_[written_ % window_]) {
            text += *slots_[written_ % window_];
            slots_[written_ % window_].reset();
            ++written_;
        }
    }
    // Writing rows freed room in the window, so more rows are submitted before returning.
    SubmitMore();
    return text;
}

}  // namespace rz::server
