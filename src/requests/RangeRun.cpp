#include "requests/RangeRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "bottle/ControlValues.h"
#include "bottle/DesignResults.h"
#include "main/DrawingChecks.h"
#include "platform/CsvTable.h"
#include "platform/Errors.h"

namespace rz {
namespace {

const QString kMessageSeparator = QStringLiteral(" | ");

// The error cell and the messages cell of a calculation.
QStringList Outcome(const FullCalculationResult& r, const std::exception_ptr& error) {
    QStringList messages(r.messages.begin(), r.messages.end());
    QString stop = ErrorText(error);
    if (stop.isEmpty() && r.stoppedAtLatticeCost) {
        stop = LatticeBelowWorkMessage;
        messages.removeOne(LatticeBelowWorkMessage);
    }
    return {stop, messages.join(kMessageSeparator)};
}

}  // namespace

struct RangeDesigns::Resolved {
    std::vector<InputControl> inputs;
    std::vector<ResultControl> results;
    bool search = false;
};

RangeTable ParseRangeTable(const QByteArray& content) {
    std::vector<QStringList> rows = ParseCsv(content);
    if (rows.empty()) throw EConvertError(QStringLiteral("the table has no header row"));
    RangeTable table;
    table.columns = rows.front();
    for (QString& column : table.columns) column = column.trimmed();
    table.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return table;
}

QStringList UnknownRangeColumns(const QStringList& columns) {
    QStringList unknown;
    for (const QString& column : columns)
        if (!FindInputControl(column).Found()) unknown << column;
    return unknown;
}

QStringList RangeHeader(const QStringList& columns, bool search) {
    QStringList header = columns;
    for (const char* control : FullCalculationResultControls()) header << QLatin1String(control);
    if (search)
        for (const char* control : SearchResultControls()) header << QLatin1String(control);
    header << QStringLiteral("error") << QStringLiteral("messages");
    return header;
}

RangeDesigns::RangeDesigns(const QStringList& columns, bool search) {
    auto resolved = std::make_shared<Resolved>();
    for (const QString& column : columns) resolved->inputs.push_back(FindInputControl(column));
    std::vector<const char*> results = FullCalculationResultControls();
    if (search) results.insert(results.end(), SearchResultControls().begin(), SearchResultControls().end());
    resolved->results = ResolveResultControls(results);
    resolved->search = search;
    resolved_ = std::move(resolved);
}

QStringList RangeDesigns::Run(const QStringList& values) const {
    const Resolved& r = *resolved_;
    DesignParameters parameters;
    QStringList row;
    row.reserve(static_cast<qsizetype>(r.inputs.size() + r.results.size() + 2));
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
        const QString value =
            i < static_cast<std::size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : QString();
        row << value;
        if (!value.isEmpty()) EnterControlValue(parameters, r.inputs[i], value);
    }
    // The window's drawings of the calculation fault where it would.
    DrawingFaults drawing;
    if (r.search) {
        const DesignSearch run = DiameterSearch(parameters, nullptr, &drawing);
        for (const ResultControl& control : r.results) row << ResultText(run, control);
        row << Outcome(run.calculation, run.Error());
    } else {
        const FullCalculationResult result = FullCalculation(parameters, {}, &drawing);
        for (const ResultControl& control : r.results) row << ResultText(result, control);
        row << Outcome(result, result.error);
    }
    return row;
}

std::vector<QStringList> RunRange(const RangeTable& table, bool search, int jobs,
                                  const std::function<void(std::size_t done)>& progress) {
    const RangeDesigns designs(table.columns, search);
    const std::size_t total = table.rows.size();
    std::vector<QStringList> results(total);
    std::atomic<std::size_t> next{0}, done{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = std::max(1, jobs);

    auto work = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            results[i] = designs.Run(table.rows[i]);
            ++done;
        }
        std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j) workers.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; }))
            if (progress) {
                lock.unlock();
                progress(done.load());
                lock.lock();
            }
    }
    for (std::thread& worker : workers) worker.join();
    if (progress) progress(total);
    return results;
}

QByteArray RangeOutput(const RangeTable& table, bool search, const std::vector<QStringList>& results) {
    QByteArray content = CsvContent({RangeHeader(table.columns, search)});
    for (const QStringList& row : results) content += CsvRow(row);
    return content;
}

}  // namespace rz
