// The range run on 10 000 random designs: full calculations and searches per second with one and
// two worker threads, the gain of the second thread, and the gain over one batch process per
// design (the way a range was calculated before). No window and no application object. Then the
// batch command's range run on tables of 10^4, 10^5 and 10^6 rows: its peak resident memory (the
// same for every length, as the rows stream) and its speed.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>

#include "../tests/support/RandomDesigns.h"

namespace {

using Clock = std::chrono::steady_clock;

int EnvCount(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Designs per second of one run over the table, by the wall clock and by the processor time the
// workers used (what the rate would be with a core free for each job: on a shared machine the
// wall clock also counts the time other programs held the cores).
struct Rates {
    double wall, cpu;
};

Rates Measure(const rz::RangeTable& table, bool search, int jobs) {
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const std::vector<QStringList> rows = rz::RunRange(table, search, jobs);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double n = static_cast<double>(rows.size());
    return {n / seconds, n / cpu * jobs};
}

void PrintRates(const char* what, const rz::RangeTable& table, bool search, Rates& two) {
    const Rates one = Measure(table, search, 1);
    two = Measure(table, search, 2);
    std::printf("%s/s, 1 job: %.0f wall clock, %.0f by processor time\n", what, one.wall, one.cpu);
    std::printf("%s/s, 2 jobs: %.0f wall clock (%.2fx one job), %.0f by processor time (%.2fx)\n", what, two.wall,
                two.wall / one.wall, two.cpu, two.cpu / one.cpu);
}

// Designs per second through one batch process each, on the first `count` designs.
double BatchProcessRate(const QString& batch, const rz::RangeTable& table, int count) {
    QTemporaryDir folder;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const QString request = folder.filePath(QStringLiteral("request%1.ini").arg(i));
        QFile file(request);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        QByteArray text = "[Parameters]\r\n";
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            if (!table.rows[static_cast<std::size_t>(i)][c].isEmpty())
                text += (table.columns[c] + QLatin1Char('=') + table.rows[static_cast<std::size_t>(i)][c]).toUtf8() +
                        "\r\n";
        file.write(text);
        file.close();
        const QString command =
            QStringLiteral("QT_QPA_PLATFORM=offscreen '%1' '%2' >/dev/null 2>&1").arg(batch, request);
        if (std::system(command.toLocal8Bit().constData()) == -1) return 0;
    }
    return count / std::chrono::duration<double>(Clock::now() - start).count();
}

// A table of `rows` random designs written in pieces, so that this program holds one piece.
bool WriteTable(const QString& path, int rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    constexpr int kPiece = 10000;
    for (int done = 0, piece = 0; done < rows; done += kPiece, ++piece) {
        const rz::RangeTable table = rz::test::RandomDesigns(std::min(kPiece, rows - done), 100 + piece);
        QByteArray text;
        if (done == 0) text += table.columns.join(';').toUtf8() + "\r\n";
        for (const QStringList& row : table.rows) text += row.join(';').toUtf8() + "\r\n";
        if (file.write(text) != text.size()) return false;
    }
    return true;
}

// One batch range run of the table: its peak resident memory in MiB and its designs per second.
bool MeasureBatchRange(const QString& batch, const QString& table, int rows, double& peakMiB, double& rate) {
    const QByteArray program = QFile::encodeName(batch), in = QFile::encodeName(table),
                     out = QFile::encodeName(table + QStringLiteral(".out.csv"));
    char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>("--range"),
                         const_cast<char*>(in.constData()),      const_cast<char*>("--out"),
                         const_cast<char*>(out.constData()),     const_cast<char*>("--jobs"),
                         const_cast<char*>("2"),                 nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    rate = rows / std::chrono::duration<double>(Clock::now() - start).count();
    peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // kibibytes on Linux
    QFile::remove(QString::fromLocal8Bit(out));
    return true;
}

void PrintRangeMemory(const QString& batch) {
    const char* asked = std::getenv("RUROZORER_BENCH_RANGE_MEMORY");
    const QStringList counts = QString::fromLatin1(asked ? asked : "10000,100000,1000000").split(',');
    QTemporaryDir folder;
    for (const QString& count : counts) {
        const int rows = count.toInt();
        if (rows <= 0) continue;
        const QString table = folder.filePath(QStringLiteral("designs%1.csv").arg(rows));
        double peak = 0, rate = 0;
        if (!WriteTable(table, rows) || !MeasureBatchRange(batch, table, rows, peak, rate)) {
            std::printf("range run of %d rows: failed\n", rows);
            continue;
        }
        std::printf("range run of %d rows (batch command, 2 jobs): peak resident %.0f MiB, %.0f designs/s wall clock\n",
                    rows, peak, rate);
        QFile::remove(table);
    }
}

}  // namespace

int main(int, char** argv) {
    const int designs = EnvCount("RUROZORER_BENCH_RANGE_DESIGNS", 10000);
    const rz::RangeTable table = rz::test::RandomDesigns(designs, 23);
    std::printf("designs: %d\n", designs);

    Rates full{}, search{};
    PrintRates("full calculations", table, false, full);
    if (!std::getenv("RUROZORER_BENCH_RANGE_NO_SEARCH")) PrintRates("searches", table, true, search);

    const QString batch = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath("../bin/rurozorer-batch");
    if (!QFileInfo(batch).isExecutable()) {
        std::printf("batch processes: %s not found\n", batch.toLocal8Bit().constData());
        return 0;
    }
    PrintRangeMemory(batch);
    const double processes = BatchProcessRate(batch, table, EnvCount("RUROZORER_BENCH_RANGE_PROCESSES", 40));
    std::printf("batch processes, one design each: %.1f designs/s\n", processes);
    std::printf("range run, 2 jobs, against batch processes (wall clock): full calculations %.0fx, searches %.0fx\n",
                full.wall / processes, search.wall / processes);
    return 0;
}
