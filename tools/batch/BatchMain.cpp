// rurozorer-batch: see UsageText() in BatchArguments.cpp.
// Applies a request file to an offscreen main window as duty mode does, runs the full calculation
// (or the diameter search, or the calculation of a report it writes) and prints the window's
// controls. With --duty it is the headless duty station.
#include <QApplication>
#include <cstdio>

#include "BatchRun.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rurozorer"));

    rz::batch::BatchOptions options;
    const QString refusal = rz::batch::ParseArguments(QApplication::arguments().mid(1), options);
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "rurozorer-batch: %s\n", refusal.toLocal8Bit().constData());
        return 2;
    }
    if (options.duty) rz::batch::StopOnTerminationSignals();
    return rz::batch::RunBatch(options, stdout, stderr);
}
