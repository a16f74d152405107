// Times the whole optimal diameter search on the default design (both passes, drawing included)
// and the same evaluations through the pure core alone, and counts the work done.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "main/BottleWindow.h"
#include "bottle/DiameterSearch.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of this thread, ms: on a shared machine it varies less than the wall clock.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The core alone is short: each run repeats it this often and keeps the median.
int CoreRepeats() {
    const char* text = std::getenv("RUROZORER_BENCH_CORE_REPEATS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 20;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double searchMs;
    long evaluations;
    long volumeCalls;
    double coreMs;
    double coreCpuMs;
};

void Configure(TFBottle& w, bool turned) {
    if (turned) {
        w.RadioGroup4->setItemIndex(2);  // elliptic, so the orientation stays "turned"
        w.Edit48->setText(QStringLiteral("1.3"));
        w.RadioGroup5->setItemIndex(3);
        w.CheckBox13->setChecked(true);
    }
}

Figures Measure(bool turned, int runs) {
    std::vector<double> search, core, coreCpu;
    long evaluations = 0, volumeCalls = 0;
    for (int run = 0; run < runs; ++run) {
        TFBottle w(TFBottle::Options{false, false, false});
        w.resize(802, 519);
        Configure(w, turned);
        w.Button2Click(nullptr);
        const long e0 = w.model().evaluationCount, v0 = w.model().volumeCallCount;
        auto start = Clock::now();
        w.Button6Click();
        search.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        evaluations = w.model().evaluationCount - e0;
        volumeCalls = w.model().volumeCallCount - v0;

        // The same criterion evaluations through the core, with the window's settings read once.
        w.Button2Click(nullptr);
        rz::VariantEvaluator model = w.model();
        model.state.SearchActive = true;
        rz::VariantSettings settings;
        {
            // Read the settings as the window does for its evaluations.
            settings.entered.h = 200;
            settings.fixBottom = false;
            settings.stackMode = w.RadioGroup3->itemIndex();
            settings.stackHeightWithPallet = rz::StrToFloat(w.Edit29->text());
            settings.layerCount = 7;
            settings.orientation = w.RadioGroup5->itemIndex();
            settings.sweepAngle = true;
            settings.workCostPerStrip = rz::StrToFloat(w.Edit39->text());
        }
        const std::vector<double> factors = rz::ScanFactors(50.0 / 58, 65.0 / 58);
        for (int repeat = CoreRepeats(); repeat > 0; --repeat) {
            rz::VariantEvaluator fresh = model;
            start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            for (double x : factors) fresh.EvaluateBestAngle(x - 1, settings);
            fresh.EvaluateBestAngle(0, settings);
            fresh.EvaluateBestAngle(factors.front() - 1, settings);
            coreCpu.push_back(ThreadCpuMs() - cpuStart);
            core.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    return {Median(search), evaluations, volumeCalls, Median(core), Median(coreCpu)};
}

void Print(const char* name, const Figures& f) {
    std::printf(
        "%s: search %.2f ms, %ld criterion evaluations, %ld volume calls, pure core %.2f ms (processor %.2f ms), "
        "ratio %.2f\n",
        name, f.searchMs, f.evaluations, f.volumeCalls, f.coreMs, f.coreCpuMs, f.searchMs / f.coreMs);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Print("orientation 0", Measure(false, 7));
    Print("orientation 3, best angle", Measure(true, 5));
    return 0;
}
