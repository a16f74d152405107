/*
 * Calculates designs on worker threads while the calling thread reads rows from a source and
 * passes results to a sink in input order. Window is the single mutex-guarded meeting point: the
 * caller queues indexed rows, workers take them and store results by index, and the caller removes
 * results strictly in index order. How far reading runs ahead is bounded by row count and by input
 * characters held. Workers closes the window and joins on destruction.
 */
#include "requests/RangeStream.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/CsvTable.h"
#include "platform/Errors.h"

namespace rz {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProgressEvery = std::chrono::milliseconds(200);

qsizetype Characters(const QStringList& row) {
    qsizetype characters = 0;
    // Each cell counts its length plus one, so a row with cells "ab" and "" counts 4; this
    // measures what the window holds.
    for (const QString& cell : row) characters += cell.size() + 1;
    return characters;
}

// What the workers share with the calling thread.
class Window {
public:
    struct Calculated {
        QStringList row;
        QStringList resets;
        qsizetype characters = 0;
    };

    // A worker's turn: the next row read, or false when the run is over.
    bool Take(std::size_t& index, QStringList& row) {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        // Once Close has cleared the queue, a woken worker finds it empty and ends.
        if (queue_.empty()) return false;
        index = queue_.front().first;
        row = std::move(queue_.front().second);
        queue_.pop_front();
        return true;
    }
    void Done(std::size_t index, Calculated calculated) {
        {
            std::lock_guard lock(mutex_);
            finished_.emplace(index, std::move(calculated));
        }
        done_.notify_one();
    }

    void Add(std::size_t index, QStringList row, qsizetype characters) {
        {
            std::lock_guard lock(mutex_);
            queue_.emplace_back(index, std::move(row));
            // Characters are added when a row is read and removed only when its result is handed
            // on, so rows being calculated still count.
            characters_ += characters;
        }
        work_.notify_one();
    }
    // The calculated row of that index, when it is there.
    bool TakeFinished(std::size_t index, Calculated& calculated) {
        std::lock_guard lock(mutex_);
        const auto found = finished_.find(index);
        if (found == finished_.end()) return false;
        calculated = std::move(found->second);
        finished_.erase(found);
        characters_ -= calculated.characters;
        return true;
    }
    qsizetype characters() {
        std::lock_guard lock(mutex_);
        return characters_;
    }
    // Waits until the row of that index is calculated, or a while.
    void WaitFor(std::size_t index) {
        std::unique_lock lock(mutex_);
        // The wait is bounded by the progress period, so the caller wakes at least every 200 ms to
        // report progress even while one row takes long.
        done_.wait_for(lock, kProgressEvery, [&] { return finished_.count(index) > 0; });
    }
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            // Rows not yet taken are discarded; rows already taken still finish before their
            // threads end.
            queue_.clear();
        }
        work_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<std::pair<std::size_t, QStringList>> queue_;  // read, not yet taken
    std::map<std::size_t, Calculated> finished_;             // calculated, not yet handed on
    qsizetype characters_ = 0;                               // input characters of the rows in between
    bool closing_ = false;
};

// The worker threads, joined when it ends however the run ends.
class Workers {
public:
    Workers(const RangeDesigns& designs, Window& window, int jobs) : window_(window) {
        try {
            for (int j = 0; j < std::max(1, jobs); ++j)
                threads_.emplace_back([&designs, &window] {
                    std::size_t index = 0;
                    QStringList row;
                    while (window.Take(index, row)) {
                        Window::Calculated calculated;
                        calculated.characters = Characters(row);
                        calculated.row = designs.Run(row, &calculated.resets);
                        window.Done(index, std::move(calculated));
                    }
                });
        } catch (const std::system_error&) {
            // As many as the system starts: a limit on threads caps them, never the run.
            if (threads_.empty()) throw EInOutError(QStringLiteral("Cannot start a worker thread."));
        }
    }
    ~Workers() {
        // Closing before joining wakes the workers blocked in Take; without it, join would wait
        // forever.
        window_.Close();
        for (std::thread& thread : threads_) thread.join();
    }
    std::size_t count() const { return threads_.size(); }

private:
    Window& window_;
    std::vector<std::thread> threads_;
};

}  // namespace

std::size_t RunRangeStream(const RangeDesigns& designs, const RangeRowSource& source, const RangeRowSink& sink, int jobs,
                           const std::function<void(const RangeProgress&)>& progress) {
    Window window;
    Workers workers(designs, window, jobs);
    // At least eight rows per worker, so each worker can find queued work while results are handed
    // on.
    const std::size_t windowRows = std::max<std::size_t>(kRangeWindowRows, 8 * workers.count());
    std::size_t read = 0, written = 0;
    bool sourceDone = false;
    RangeProgress told;
    std::set<QString> resetsMet;
    auto lastTold = Clock::now();
    const auto tell = [&](bool atEnd) {
        if (!progress || (!atEnd && Clock::now() - lastTold < kProgressEvery)) return;
        progress(told);
        told.newResets.clear();
        lastTold = Clock::now();
    };
    while (!sourceDone || written < read) {
        // Hand on what is calculated, in order.
        for (Window::Calculated calculated; window.TakeFinished(written, calculated); ++written) {
            // resetDesigns counts the designs with any reset. newResets lists each distinct
            // warning once per run and is cleared after each report.
            if (!calculated.resets.isEmpty()) ++told.resetDesigns;
            for (const QString& reset : calculated.resets)
                if (resetsMet.insert(reset).second) told.newResets << reset;
            sink(std::move(calculated.row));
            told.done = written + 1;
        }
        tell(false);
        // A row is read while fewer than windowRows are outstanding and the held characters stay
        // under the limit. When nothing is outstanding, one row is always read, so a very long row
        // cannot stall the run.
        const bool room = read - written < windowRows && (read == written || window.characters() < kRangeWindowCharacters);
        if (!sourceDone && room) {
            QStringList row;
            if (source(row)) {
                const qsizetype characters = Characters(row);
                window.Add(read++, std::move(row), characters);
            } else {
                sourceDone = true;
            }
            continue;
        }
        if (written < read) window.WaitFor(written);
    }
    tell(true);
    return written;
}

QStringList ReadRangeHeader(CsvReader& reader) {
    QStringList columns;
    if (!reader.Next(columns)) throw EConvertError(QStringLiteral("the table has no header row"));
    // Only the header row is checked against kMostRangeColumns, and the error gives the reader's
    // line for that row.
    if (columns.size() > kMostRangeColumns)
        throw EConvertError(QStringLiteral("row %1: more than %2 columns").arg(reader.rowLine()).arg(kMostRangeColumns));
    for (QString& column : columns) column = column.trimmed();
    return columns;
}

}  // namespace rz
