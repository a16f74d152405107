// The range run on 10 000 random designs: full calculations and searches per second with one and
// two worker threads, the gain of the second thread, and the gain over one batch process per
// design (the way a range was calculated before). No window and no application object.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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
    const double processes = BatchProcessRate(batch, table, EnvCount("RUROZORER_BENCH_RANGE_PROCESSES", 40));
    std::printf("batch processes, one design each: %.1f designs/s\n", processes);
    std::printf("range run, 2 jobs, against batch processes (wall clock): full calculations %.0fx, searches %.0fx\n",
                full.wall / processes, search.wall / processes);
    return 0;
}
