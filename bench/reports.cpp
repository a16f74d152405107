// Times the calculation reports on the default design: composing the pages (reading the main
// window and drawing), compressing them to JPEG and writing the PDF, first without the calculation
// (the window has calculated already), then the whole work after the save dialog, the report's own
// calculation (the full calculation or the search) included. Each figure is the median of its runs.
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "main/BottleWindow.h"
#include "reports/CalculationReport.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void MeasureOwnWork(TFBottle& window, bool optimization, const QString& file, int runs) {
    std::vector<double> compose, compress, write, total;
    qsizetype bytes = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const rz::ReportPages pages = rz::ComposeCalculationReport(&window, optimization, QDateTime::currentDateTime());
        const auto composed = Clock::now();
        const rz::ReportJpegs jpegs = rz::CompressReportPages(pages);
        const auto compressed = Clock::now();
        rz::WriteReportPdf(jpegs, file);
        const auto written = Clock::now();
        compose.push_back(std::chrono::duration<double, std::milli>(composed - start).count());
        compress.push_back(std::chrono::duration<double, std::milli>(compressed - composed).count());
        write.push_back(std::chrono::duration<double, std::milli>(written - compressed).count());
        total.push_back(std::chrono::duration<double, std::milli>(written - start).count());
        bytes = jpegs.page1.size() + jpegs.graphPage.size();
    }
    std::printf(
        "%s report without the calculation: compose %.2f ms, compress %.2f ms, write %.2f ms, total %.2f ms "
        "(%s, %lld bytes of JPEG)\n",
        optimization ? "optimisation" : "criterion", Median(compose), Median(compress), Median(write), Median(total),
        optimization ? "2 pages" : "1 page", static_cast<long long>(bytes));
}

void MeasureWithCalculation(TFBottle& window, bool optimization, const QString& file, int runs) {
    std::vector<double> total;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        rz::RecalculateAndWriteReport(&window, optimization, file);
        total.push_back(MsSince(start));
    }
    std::printf("%s report with its calculation (%s): %.2f ms\n", optimization ? "optimisation" : "criterion",
                optimization ? "the search" : "the full calculation", Median(total));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));

    TFBottle window(TFBottle::Options{false, false, false});
    window.resize(802, 519);
    window.Button2Click(nullptr);
    window.Button6Click();
    // The first report of a program loads the fonts; it is shown apart from the figures after it.
    const auto first = Clock::now();
    rz::WriteCalculationReport(&window, file, true);
    std::printf("first optimisation report of the program, fonts loaded: %.2f ms\n", MsSince(first));

    MeasureOwnWork(window, false, file, 21);
    MeasureOwnWork(window, true, file, 21);
    MeasureWithCalculation(window, false, file, 9);
    MeasureWithCalculation(window, true, file, 5);
    return 0;
}
