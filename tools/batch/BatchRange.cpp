// --range: the designs of a table calculated on worker threads, their results written as a table.
#include <unistd.h>
#include <QFile>
#include <chrono>
#include <thread>

#include "BatchRun.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "requests/RangeRun.h"

namespace rz::batch {
namespace {

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

// "done/total, rate, time left" on one line that each report overwrites.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, std::size_t total) : err_(err), total_(total), start_(Clock::now()) {}

    void operator()(std::size_t done) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        const double rate = seconds > 0 ? done / seconds : 0;
        const double left = rate > 0 ? (total_ - done) / rate : 0;
        Print(err_, QStringLiteral("\r%1/%2 designs, %3/s, %4 s left   ")
                        .arg(done)
                        .arg(total_)
                        .arg(QString::number(rate, 'f', 0), QString::number(left, 'f', 0)));
        if (done == total_) std::fputc('\n', err_);
        std::fflush(err_);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* err_;
    std::size_t total_;
    Clock::time_point start_;
};

}  // namespace

int RunRangeBatch(const BatchOptions& options, std::FILE* err) {
    RangeTable table;
    try {
        QFile file(options.range);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("cannot read %1 (%2)").arg(options.range, file.errorString()));
        table = ParseRangeTable(file.readAll());
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()));
        return 2;
    }
    for (const QString& column : UnknownRangeColumns(table.columns))
        Print(err, QStringLiteral("rurozorer-batch: column %1 names no input; its cells change nothing\n").arg(column));

    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::function<void(std::size_t)> progress;
    if (isatty(fileno(err))) progress = ProgressLine(err, table.rows.size());
    const std::vector<QStringList> results = RunRange(table, options.run.search, jobs, progress);
    try {
        WriteFileAtomically(options.out, RangeOutput(table, options.run.search, results));
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()));
        return 1;
    }
    return 0;
}

}  // namespace rz::batch
