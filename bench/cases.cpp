// Speed of the box arrangement table: every arrangement of the default counts (44 rows: each a full
// calculation, a pallet count and a GOST 9142 check) for the default design, on one thread and on two,
// with the three-block count and with the densest layer; the densest layer the first time (every layer
// solved) and again (the solutions remembered). Then the same for the 18 rows of the squarest
// arrangement of each count both ways round, and the whole diameter search with the densest layer.
// Prints the median of several runs, wall-clock and processor time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "bottle/BoxArrangements.h"
#include "bottle/OptimalDiameterSearch.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 9;

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
    double wallMs, cpuMs;
};

Times Once(const std::function<void()>& work) {
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), CpuMs() - cpuStart};
}

Times Median(const std::function<void()>& work) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < kRuns; ++i) {
        const Times t = Once(work);
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

// The arrangement of each count nearest a square, and the same turned.
std::vector<rz::CellArrangement> SquarestBothWays(const std::vector<int>& counts) {
    std::vector<rz::CellArrangement> arrangements;
    for (const int count : counts) {
        int side = 1;
        for (int nL = 1; nL * nL <= count; ++nL)
            if (count % nL == 0) side = nL;
        arrangements.push_back({side, count / side});
        if (side != count / side) arrangements.push_back({count / side, side});
    }
    return arrangements;
}

void Table(const char* label, const rz::DesignParameters& design, const std::vector<rz::CellArrangement>& rows,
           int threads) {
    std::size_t priced = 0;
    const Times t = Median(
        [&] { priced = rz::PriceArrangements(design, rows, rz::Gost9142Scenario{}, {}, nullptr, threads).size(); });
    std::printf("%s, %zu rows, %d thread%s: %.1f ms (processor %.1f ms), %.2f ms a row\n", label, priced, threads,
                threads == 1 ? "" : "s", t.wallMs, t.cpuMs,
                t.cpuMs / static_cast<double>(std::max<std::size_t>(priced, 1)));
}

}  // namespace

int main() {
    const std::vector<rz::CellArrangement> every = rz::ArrangementsOfCounts(rz::DefaultArrangementCounts());
    const std::vector<rz::CellArrangement> squarest = SquarestBothWays(rz::DefaultArrangementCounts());
    const rz::DesignParameters design;
    rz::DesignParameters densest;
    densest.densestLayer = true;

    // The densest layer first, while no layer is remembered yet.
    const Times first = Once([&] { rz::PriceArrangements(densest, every, rz::Gost9142Scenario{}, {}, nullptr, 1); });
    std::printf("densest layer, %zu rows, 1 thread, first table (every layer solved): %.1f ms (processor %.1f ms)\n",
                every.size(), first.wallMs, first.cpuMs);
    Table("densest layer, again", densest, every, 1);

    for (const int threads : {1, 2}) {
        Table("three-block count", design, every, threads);
        Table("three-block count, squarest both ways", design, squarest, threads);
    }

    const Times searchFirst = Once([&] { rz::DiameterSearch(densest); });
    std::printf("diameter search with the densest layer, first (its layers solved): %.1f ms (processor %.1f ms)\n",
                searchFirst.wallMs, searchFirst.cpuMs);
    const Times search = Median([&] { rz::DiameterSearch(densest); });
    const Times searchThree = Median([&] { rz::DiameterSearch(design); });
    std::printf("diameter search with the densest layer, again: %.1f ms (processor %.1f ms); three-block: %.1f ms\n",
                search.wallMs, search.cpuMs, searchThree.cpuMs);
    return 0;
}
