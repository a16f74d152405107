// Times the whole optimal diameter search on the default design (both passes, drawing included)
// and the same evaluations through the pure core alone, and counts the work done.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "main/BottleWindow.h"
#include "main/DiameterSearch.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double searchMs;
    long evaluations;
    long volumeCalls;
    double coreMs;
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
    std::vector<double> search, core;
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
        start = Clock::now();
        for (double x : factors) model.EvaluateBestAngle(x - 1, settings);
        model.EvaluateBestAngle(0, settings);
        model.EvaluateBestAngle(factors.front() - 1, settings);
        core.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return {Median(search), evaluations, volumeCalls, Median(core)};
}

void Print(const char* name, const Figures& f) {
    std::printf("%s: search %.2f ms, %ld criterion evaluations, %ld volume calls, pure core %.2f ms, ratio %.2f\n",
                name, f.searchMs, f.evaluations, f.volumeCalls, f.coreMs, f.searchMs / f.coreMs);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Print("orientation 0", Measure(false, 7));
    Print("orientation 3, best angle", Measure(true, 5));
    return 0;
}
