// The pallet layer solver on a fixed grid: four pallets, boxes l × w with 100 <= w <= l <= 600 mm in steps
// of 10. Prints how often the pattern beats the palletizer's three-block count and by how much, how often
// it meets the upper bound, the solve times (wall clock and the thread's processor time, which a busy
// machine disturbs less) and every case that falls below the three-block count.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "packing/PalletBoxCount.h"
#include "packing/PalletLoading.h"

namespace {

struct Pallet {
    int length, width;
};

constexpr Pallet kPallets[] = {{1200, 800}, {1200, 1000}, {1140, 1140}, {1219, 1016}};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

struct Slowest {
    double ms = 0;
    Pallet pallet{};
    int l = 0, w = 0;
};

}  // namespace

int main() {
    int cases = 0, beats = 0, atBound = 0, violations = 0, byLShapes = 0;
    int stops[5] = {};  // by rz::LayerStop
    std::int64_t gain = 0, belowBound = 0;
    std::vector<double> wall, cpu;
    Slowest slowest;
    for (const Pallet& p : kPallets)
        for (int w = 100; w <= 600; w += 10)
            for (int l = w; l <= 600; l += 10) {
                double rows = 0;
                std::uint16_t threeBlock = 0;
                rz::PalletBoxCountPerLayer(rows, threeBlock, p.length, p.width, 0, l, w, 1);
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadMs();
                const rz::LayerSolution r = rz::SolvePalletLayer({p.length, p.width, l, w});
                cpu.push_back(ThreadMs() - cpuStart);
                wall.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                if (wall.back() > slowest.ms) slowest = {wall.back(), p, l, w};
                ++cases;
                if (r.perLayer < threeBlock) {
                    ++violations;
                    std::printf("below three-block: pallet %d x %d, box %d x %d: %lld < %d\n", p.length, p.width, l, w,
                                static_cast<long long>(r.perLayer), threeBlock);
                }
                if (r.perLayer > threeBlock) ++beats, gain += r.perLayer - threeBlock;
                if (r.perLayer >= r.upperBound)
                    ++atBound;
                else
                    belowBound += r.upperBound - r.perLayer;
                ++stops[static_cast<int>(r.stop)];
                if (r.source == rz::LayerSource::LShapes) ++byLShapes;
            }
    std::printf("cases: %d\n", cases);
    std::printf("beat the three-block count: %d (by %lld boxes in total)\n", beats, static_cast<long long>(gain));
    std::printf("patterns found with L-shaped pieces: %d\n", byLShapes);
    std::printf("meet the upper bound: %d (the other %d are %lld boxes below it in total)\n", atBound, cases - atBound,
                static_cast<long long>(belowBound));
    std::printf("stopped early: %d by the time limit, %d by the split limit below the bound, %d too large\n",
                stops[static_cast<int>(rz::LayerStop::TimeLimit)], stops[static_cast<int>(rz::LayerStop::SplitLimit)],
                stops[static_cast<int>(rz::LayerStop::TooLarge)]);
    std::printf("below the three-block count: %d\n", violations);
    std::printf("solve time, wall: median %.3f ms, 90%% %.3f ms, largest %.1f ms (pallet %d x %d, box %d x %d)\n",
                Quantile(wall, 0.5), Quantile(wall, 0.9), slowest.ms, slowest.pallet.length, slowest.pallet.width,
                slowest.l, slowest.w);
    std::printf("solve time, processor: median %.3f ms, 90%% %.3f ms, largest %.1f ms\n", Quantile(cpu, 0.5),
                Quantile(cpu, 0.9), *std::max_element(cpu.begin(), cpu.end()));
    return violations == 0 ? 0 : 1;
}
