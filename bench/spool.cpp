// The spool serving a full inbox: RUROZORER_BENCH_SPOOL_REQUESTS requests (default 400, each a
// search with its report, bottle heights and search ranges varied) answered with one worker and
// with one per core, as `rurozorer-batch --duty --spool --once` runs them; requests per second by
// the wall clock, archive and reports included. For comparison, the one-name station's way for
// part of the same requests: an offscreen main window per request, its search button clicked.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

#include "main/BottleWindow.h"
#include "platform/HeadlessServices.h"
#include "reports/DutyProcessing.h"
#include "requests/RequestSpool.h"

namespace {

QByteArray Request(int i) {
    const int height = 200 + (i * 7) % 60;
    const int low = 50 + i % 5;
    return QStringLiteral("[Parameters]\r\nEdit1=%1\r\nEdit24=%2\r\nEdit25=%3\r\n")
        .arg(height)
        .arg(low)
        .arg(low + 15)
        .toUtf8();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    file.write(bytes);
}

// A settings file whose duty folders are under work.
QString Settings(const QTemporaryDir& work) {
    const QString settings = work.filePath("settings.ini");
    WriteFile(settings, "[Duty]\nInputDir=" + work.filePath("inbox").toUtf8() +
                            "\nOutputDir=" + work.filePath("reports").toUtf8() +
                            "\nArchiveDir=" + work.filePath("archive").toUtf8() + "\nIntervalSec=1\n");
    return settings;
}

void FillInbox(const QTemporaryDir& work, int count) {
    QDir().mkpath(work.filePath("inbox"));
    for (int i = 0; i < count; ++i) WriteFile(work.filePath(QStringLiteral("inbox/r%1.ini").arg(i)), Request(i));
}

double SpoolRate(int count, int jobs, const QImage& graph) {
    QTemporaryDir work;
    FillInbox(work, count);
    rz::SpoolRun run;
    run.jobs = jobs;
    run.once = true;
    run.blankGraph = graph;
    std::FILE* out = std::fopen("/dev/null", "w");
    QElapsedTimer clock;
    clock.start();
    const int exit = rz::RunSpool(Settings(work), run, out, out, [] { return false; });
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::fclose(out);
    const int reports = static_cast<int>(QDir(work.filePath("reports")).entryList({"*.txt"}, QDir::Files).size());
    if (exit != 0 || reports != count) std::printf("  (exit %d, %d reports of %d)\n", exit, reports, count);
    return count / seconds;
}

double WindowRate(int count) {
    QTemporaryDir work;
    FillInbox(work, count);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        const QString path = work.filePath(QStringLiteral("inbox/r%1.ini").arg(i));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        TFBottle window(TFBottle::Options{false, false, false});
        rz::AnswerOnWindow(&window, path, file.readAll());
    }
    return count / (clock.nsecsElapsed() / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rz::HeadlessServices services;
    const int count = qEnvironmentVariableIsSet("RUROZORER_BENCH_SPOOL_REQUESTS")
                          ? qEnvironmentVariableIntValue("RUROZORER_BENCH_SPOOL_REQUESTS")
                          : 400;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const QImage graph = rz::MainWindowGraphPicture();

    std::printf("spool of %d requests (search and report each)\n", count);
    const double one = SpoolRate(count, 1, graph);
    std::printf("  1 worker:   %8.1f requests/s\n", one);
    const double all = SpoolRate(count, cores, graph);
    std::printf("  %d workers:  %8.1f requests/s (%.2f x one worker)\n", cores, all, all / one);
    const int windowCount = std::min(count, 50);
    const double window = WindowRate(windowCount);
    std::printf("window per request (%d requests): %8.1f requests/s\n", windowCount, window);
    return 0;
}
