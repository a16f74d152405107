// --range: the designs of a table calculated on worker threads, their results written as a table.
// The table is read, calculated and written row by row (requests/RangeStream): memory stays the
// same for any number of rows, and the output file appears whole at the end.
#include <unistd.h>
#include <QFile>
#include <chrono>
#include <optional>
#include <thread>

#include "BatchRun.h"
#include "platform/AtomicFile.h"
#include "platform/CsvTable.h"
#include "platform/Errors.h"
#include "platform/XlsxSheet.h"
#include "requests/RangeRun.h"
#include "requests/RangeStream.h"

namespace rz::batch {
namespace {

void Print(std::FILE* file, const QString& text) { std::fputs(text.toUtf8().constData(), file); }

// "done designs, rate, share read, time left" on one line that each report overwrites; the
// designs whose later columns reset an earlier one's value are counted on it.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, const QFile& table) : err_(err), table_(table), start_(Clock::now()) {}

    void operator()(const RangeProgress& progress) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        const double rate = seconds > 0 ? progress.done / seconds : 0;
        const double size = static_cast<double>(table_.size());
        const double read = size > 0 ? static_cast<double>(table_.pos()) / size : 1;
        const double left = read > 0 && read < 1 ? seconds * (1 - read) / read : 0;
        QString line = QStringLiteral("\r%1 designs, %2/s, %3% read, %4 s left")
                           .arg(progress.done)
                           .arg(QString::number(rate, 'f', 0), QString::number(100 * read, 'f', 0),
                                QString::number(left, 'f', 0));
        if (progress.resetDesigns > 0)
            line += QStringLiteral(", %1 with a value reset by a later column").arg(progress.resetDesigns);
        Print(err_, line + QStringLiteral("   "));
        std::fflush(err_);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* err_;
    const QFile& table_;
    Clock::time_point start_;
};

// The output table as CSV: written into the save's temporary file as the rows come.
class CsvOutput {
public:
    explicit CsvOutput(AtomicSave& save) : save_(save) { pending_ = "\xEF\xBB\xBF"; }
    void Write(const QStringList& row) {
        pending_ += CsvRow(row);
        if (pending_.size() >= kFlushBytes) Flush();
    }
    void Flush() {
        save_.Write(pending_);
        pending_.clear();
    }

private:
    static constexpr qsizetype kFlushBytes = 256 * 1024;
    AtomicSave& save_;
    QByteArray pending_;
};

// The output table as a workbook for people (an output named "….xlsx"): the figures as number
// cells with their units in the header, the texts that only repeat them left out.
class WorkbookOutput {
public:
    WorkbookOutput(AtomicSave& save, const QString& name, const QStringList& columns, bool search)
        : sheet_(save.temporaryPath(), name, QStringLiteral("Results")), columns_(RangeWorkbookColumns(columns, search)) {
        QStringList header;
        for (const RangeWorkbookColumn& column : columns_) header << column.name;
        sheet_.Header(header);
    }
    void Write(const QStringList& row) {
        std::vector<XlsxCell> cells;
        cells.reserve(columns_.size());
        for (const RangeWorkbookColumn& column : columns_) cells.push_back(XlsxCell::Of(row.value(column.output)));
        sheet_.Row(cells);
    }
    void Flush() { sheet_.Close(); }

private:
    XlsxSheet sheet_;
    std::vector<RangeWorkbookColumn> columns_;
};

bool IsWorkbookName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }

}  // namespace

int RunRangeBatch(const BatchOptions& options, std::FILE* err) {
    QFile file(options.range);
    if (!file.open(QIODevice::ReadOnly)) {
        Print(err, QStringLiteral("rurozorer-batch: cannot read %1 (%2)\n").arg(options.range, file.errorString()));
        return 2;
    }
    CsvReader reader(file);
    QStringList columns;
    try {
        columns = ReadRangeHeader(reader);
    } catch (const AppError& e) {
        Print(err, QStringLiteral("rurozorer-batch: %1: %2\n").arg(options.range, e.text()));
        return 2;
    }
    for (const QString& column : UnknownRangeColumns(columns))
        Print(err, QStringLiteral("rurozorer-batch: column %1 names no input; its cells change nothing\n").arg(column));

    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const bool terminal = isatty(fileno(err));
    ProgressLine line(err, file);
    const std::function<void(const RangeProgress&)> progress = [&](const RangeProgress& p) {
        // A reset is told once on its own line, whatever the stream; the progress line counts them.
        if (!p.newResets.isEmpty() && terminal) Print(err, QStringLiteral("\n"));
        for (const QString& reset : p.newResets)
            Print(err, QStringLiteral("rurozorer-batch: warning: %1; the error column of each such design says so\n")
                           .arg(reset));
        if (terminal) line(p);
    };
    bool readFailed = false;
    try {
        AtomicSave save(options.out);
        std::optional<CsvOutput> csv;
        std::optional<WorkbookOutput> workbook;
        if (IsWorkbookName(options.out))
            workbook.emplace(save, options.out, columns, options.run.search);
        else
            csv.emplace(save).Write(RangeHeader(columns, options.run.search));
        const auto write = [&](const QStringList& row) { csv ? csv->Write(row) : workbook->Write(row); };
        RunRangeStream(
            RangeDesigns(columns, options.run.search),
            [&](QStringList& row) {
                try {
                    if (!reader.Next(row)) return false;
                } catch (const AppError&) {
                    readFailed = true;
                    throw;
                }
                // Cells past the header's columns change nothing.
                if (row.size() > columns.size()) row.resize(columns.size());
                return true;
            },
            [&](QStringList row) { write(row); }, jobs, progress);
        csv ? csv->Flush() : workbook->Flush();
        save.Commit();
        if (terminal) Print(err, QStringLiteral("\n"));
    } catch (const AppError& e) {
        if (terminal) Print(err, QStringLiteral("\n"));
        // A table that cannot be read is refused; nothing of the output is written.
        if (readFailed) {
            Print(err, QStringLiteral("rurozorer-batch: %1: %2; nothing is written\n").arg(options.range, e.text()));
            return 2;
        }
        Print(err, QStringLiteral("rurozorer-batch: %1\n").arg(e.text()));
        return 1;
    }
    return 0;
}

}  // namespace rz::batch
