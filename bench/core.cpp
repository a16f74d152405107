// Speed of the core computations: prints "<name>: <median ns per call> ns/call" for each.
// Each figure is the median of several timed runs, every run long enough to dwarf the clock's cost.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "bottle/BottleGeometry.h"
#include "packing/PalletBoxCount.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;
constexpr std::chrono::milliseconds kRunLength(60);

// One batch calls the computation `calls` times and returns something that depends on every result,
// so nothing can be left out.
struct Benchmark {
    const char* name;
    int calls;
    std::int64_t (*batch)();
};

volatile std::int64_t g_sink;

// Pallets and outer box sizes as the packaging calculation sees them: standard pallets, boxes for a
// few bottle sizes and cell counts, both interlock settings and both orientations, as the main window
// calls it.
struct PalletInput {
    double palletLength, palletWidth, stackHeight, boxLength, boxWidth, boxHeight;
};

const PalletInput kPalletInputs[] = {
    {1200, 800, 1450, 306, 230, 207},   // 12 x 0.5 l
    {1200, 1000, 1450, 396, 300, 320},  // 12 x 1 l
    {1200, 800, 1450, 264, 178, 250},   // 6 x 0.7 l
    {1140, 1140, 1450, 402, 270, 345},  // 6 x 1.5 l
    {1200, 800, 1450, 156, 118, 160},   // 4 x 0.25 l
    {1200, 1000, 1450, 520, 390, 300},  // 20 x 0.33 l
};

std::int64_t PalletBoxCountBatch() {
    std::int64_t sum = 0;
    double rows = 0;
    for (const PalletInput& in : kPalletInputs)
        for (const bool interlock : {false, true}) {
            sum += rz::PalletBoxCount(rows, interlock, in.palletLength, in.palletWidth, in.stackHeight, in.boxLength,
                                      in.boxWidth, in.boxHeight);
            sum += rz::PalletBoxCount(rows, interlock, in.palletWidth, in.palletLength, in.stackHeight, in.boxLength,
                                      in.boxWidth, in.boxHeight);
            sum += static_cast<std::int64_t>(rows);
        }
    return sum;
}

constexpr int kPalletBoxCountCalls = static_cast<int>(std::size(kPalletInputs)) * 2 * 2;

// The default bottle and three shapes of it, round and domed, rectangular and flat, elliptic.
std::int64_t ComputeGeometryBatch() {
    static const rz::BottleProfile profiles[] = {
        rz::BottleProfile{},
        [] {
            rz::BottleProfile p;
            p.Shape = rz::ShapeRectangular;
            p.hb = 0;
            return p;
        }(),
        [] {
            rz::BottleProfile p;
            p.Shape = rz::ShapeElliptic;
            p.k = 1.3;
            return p;
        }(),
    };
    double sum = 0;
    for (const rz::BottleProfile& p : profiles) sum += rz::ComputeGeometry(p).Volume;
    return static_cast<std::int64_t>(sum * 1000);
}

constexpr int kComputeGeometryCalls = 3;

// The timed computations, one line each.
const Benchmark kBenchmarks[] = {
    {"PalletBoxCount", kPalletBoxCountCalls, PalletBoxCountBatch},
    {"ComputeGeometry", kComputeGeometryCalls, ComputeGeometryBatch},
};

double MedianNsPerCall(const Benchmark& bench) {
    // Enough batches for one run to last about kRunLength.
    std::int64_t batches = 1;
    for (;;) {
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < batches; ++i) g_sink = g_sink + bench.batch();
        if (Clock::now() - start >= kRunLength / 4) break;
        batches *= 2;
    }
    batches *= 4;

    std::vector<double> nsPerCall;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < batches; ++i) g_sink = g_sink + bench.batch();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        nsPerCall.push_back(elapsed.count() / (static_cast<double>(batches) * bench.calls));
    }
    std::sort(nsPerCall.begin(), nsPerCall.end());
    return nsPerCall[nsPerCall.size() / 2];
}

}  // namespace

int main() {
    for (const Benchmark& bench : kBenchmarks) std::printf("%s: %.1f ns/call\n", bench.name, MedianNsPerCall(bench));
    return 0;
}
