// Memory taken by reading a request file: a request of the largest size duty mode takes (1 MiB) of
// short "Edit1=…" lines, as a script that repeats a key might write it, is read from disk, decoded,
// parsed and entered into an offscreen main window. Prints the peak resident memory each step
// adds, as a multiple of the file's size, and the time it takes.
#include <malloc.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "main/BottleWindow.h"
#include "platform/IniFile.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"

namespace {

// A memory figure of this process in bytes from /proc/self/status: "VmRSS" (resident now) or
// "VmHWM" (the peak resident since the last reset).
long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return -1;
}

// Gives freed memory back to the system and sets the peak to the present resident set, so that a
// step's figure is its own.
bool ResetPeak() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

QByteArray RequestOfLines(qsizetype size) {
    QByteArray request = "[Parameters]\r\n";
    const QByteArray lines = "Edit1=230\r\nNoSuchControl=1\r\n";
    while (request.size() + lines.size() <= size) request += lines;
    return request;
}

template <typename Step>
void Measure(const char* name, qsizetype fileSize, Step step) {
    ResetPeak();
    const long long before = StatusBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long long added = StatusBytes("VmHWM") - before;
    std::printf("%-44s peak +%7.2f MiB = %5.1f x the file, %8.1f ms\n", name, added / 1048576.0,
                static_cast<double>(added) / static_cast<double>(fileSize), ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("request.ini");
    const QByteArray content = RequestOfLines(rz::kMaxRequestBytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return 1;
    }
    std::printf("request: %lld bytes, %lld lines\n", static_cast<long long>(content.size()),
                static_cast<long long>(content.count('\n')));
    if (!ResetPeak()) std::printf("(cannot reset the peak: figures include earlier peaks)\n");

    TFBottle window(TFBottle::Options{false, false, false});
    Measure("read the bytes", content.size(), [&] { rz::ReadRequestBytes(path); });
    Measure("read and parse", content.size(), [&] { rz::ReadRequestFile(path); });
    Measure("read, parse and enter into the window", content.size(),
            [&] { rz::ApplyRequestParameters(&window, rz::ReadRequestFile(path)); });
    return 0;
}
