// The pallet layer solver on a fixed grid or on instances read from a file.
//
//   layers                     the grid: four pallets, boxes l × w with 100 <= w <= l <= 600 mm in steps of 10.
//                              Prints how often the pattern beats the palletizer's three-block count and by how
//                              much, how often it meets the upper bound, why searches stopped early, the solve
//                              times and every case that falls below the three-block count.
//   layers --instances FILE    the lines "NAME L W l w [KNOWN]" of FILE (# starts a comment): per line
//                              "NAME count bound complete cpu_ms stop steps", tab-separated (stop: why the search
//                              ended, steps: of the work budget), then the median, the 95th percentile and the
//                              largest time; every count is checked against KNOWN, where given.
//   layers --grid-counts       the grid's counts, one line "L W l w count" per case, to keep as a record.
//   layers --compare-grid FILE the grid against such a record: every case whose count fell.
//
// Every pattern is checked: boxes on the pallet, none overlapping, as many as the count. The exit code is 1
// when a pattern is wrong, a count falls below the three-block count, the known optimum or the record.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "packing/PalletBoxCount.h"
#include "packing/PalletLoading.h"

namespace {

struct Instance {
    std::string name;
    rz::LayerSizes sizes;
    std::int64_t known = -1;  // the published optimum, -1 when not given
};

struct Solved {
    rz::LayerSolution solution;
    double cpuMs = 0;
};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

Solved Solve(const rz::LayerSizes& s) {
    Solved r;
    const double start = ThreadMs();
    r.solution = rz::SolveDensestLayer(s.palletLength, s.palletWidth, s.boxLength, s.boxWidth);
    r.cpuMs = ThreadMs() - start;
    return r;
}

std::string Describe(const rz::LayerSizes& s) {
    return "pallet " + std::to_string(s.palletLength) + " x " + std::to_string(s.palletWidth) + ", box " +
           std::to_string(s.boxLength) + " x " + std::to_string(s.boxWidth);
}

// What is wrong with the pattern, empty when nothing.
std::string PatternFault(const rz::LayerSolution& r, const rz::LayerSizes& s) {
    if (r.stop != rz::LayerStop::TooLarge && static_cast<std::int64_t>(r.placements.size()) != r.perLayer)
        return "count " + std::to_string(r.perLayer) + " but " + std::to_string(r.placements.size()) + " boxes";
    std::vector<rz::LayerPlacement> boxes = r.placements;
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const rz::LayerPlacement& a = boxes[i];
        const bool along = a.w == s.boxLength && a.h == s.boxWidth;
        const bool across = a.w == s.boxWidth && a.h == s.boxLength;
        if (!along && !across) return "a box of the wrong size";
        if (a.x < 0 || a.y < 0 || a.x + a.w > s.palletLength || a.y + a.h > s.palletWidth) return "a box overhangs";
        // Sorted by x: only boxes starting before this one ends can overlap it.
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x < a.x + a.w; ++j) {
            const rz::LayerPlacement& b = boxes[j];
            if (a.y < b.y + b.h && b.y < a.y + a.h) return "two boxes overlap";
        }
    }
    return "";
}

struct GridCase {
    rz::LayerSizes sizes;
    std::int64_t threeBlock;
};

std::vector<GridCase> Grid() {
    const int pallets[][2] = {{1200, 800}, {1200, 1000}, {1140, 1140}, {1219, 1016}};
    std::vector<GridCase> cases;
    for (const auto& p : pallets)
        for (int w = 100; w <= 600; w += 10)
            for (int l = w; l <= 600; l += 10) {
                double rows = 0;
                std::uint16_t threeBlock = 0;
                rz::PalletBoxCountPerLayer(rows, threeBlock, p[0], p[1], 0, l, w, 1);
                cases.push_back({{p[0], p[1], l, w}, threeBlock});
            }
    return cases;
}

int RunGrid() {
    int beats = 0, atBound = 0, faults = 0, byLShapes = 0;
    std::map<rz::LayerStop, int> stops;
    std::int64_t gain = 0, belowBound = 0;
    std::vector<double> cpu;
    double slowestMs = -1;
    rz::LayerSizes slowest{};
    std::uint64_t mostSteps = 0;
    const std::vector<GridCase> grid = Grid();
    for (const GridCase& c : grid) {
        const Solved s = Solve(c.sizes);
        const rz::LayerSolution& r = s.solution;
        cpu.push_back(s.cpuMs);
        if (s.cpuMs > slowestMs) slowestMs = s.cpuMs, slowest = c.sizes;
        mostSteps = std::max(mostSteps, r.workSteps);
        const std::string fault = PatternFault(r, c.sizes);
        if (!fault.empty() || r.perLayer < c.threeBlock) {
            ++faults;
            std::printf("%s: %lld boxes, three blocks %lld %s\n", Describe(c.sizes).c_str(),
                        static_cast<long long>(r.perLayer), static_cast<long long>(c.threeBlock), fault.c_str());
        }
        if (r.perLayer > c.threeBlock) ++beats, gain += r.perLayer - c.threeBlock;
        if (r.perLayer >= r.upperBound)
            ++atBound;
        else
            belowBound += r.upperBound - r.perLayer;
        ++stops[r.stop];
        if (r.source == rz::LayerSource::LShapes) ++byLShapes;
    }
    const int cases = static_cast<int>(grid.size());
    std::printf("cases: %d\n", cases);
    std::printf("beat the three-block count: %d (by %lld boxes in total)\n", beats, static_cast<long long>(gain));
    std::printf("patterns found with L-shaped pieces: %d\n", byLShapes);
    std::printf("meet the upper bound: %d (the other %d are %lld boxes below it in total)\n", atBound, cases - atBound,
                static_cast<long long>(belowBound));
    std::printf("stopped early: %d by the work budget, %d by the split limit below the bound, %d too large\n",
                stops[rz::LayerStop::WorkBudget], stops[rz::LayerStop::SplitLimit], stops[rz::LayerStop::TooLarge]);
    std::printf("wrong patterns or below the three-block count: %d\n", faults);
    std::printf("solve time, processor: median %.4f ms, 95%% %.3f ms, largest %.1f ms (%s)\n", Quantile(cpu, 0.5),
                Quantile(cpu, 0.95), slowestMs, Describe(slowest).c_str());
    std::printf("work budget: %llu steps; the most any case took: %llu\n",
                static_cast<unsigned long long>(rz::kLayerWorkBudget), static_cast<unsigned long long>(mostSteps));
    return faults == 0 ? 0 : 1;
}

bool ReadInstances(const char* path, std::vector<Instance>& out) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        Instance i;
        if (!(in >> i.name)) continue;
        if (!(in >> i.sizes.palletLength >> i.sizes.palletWidth >> i.sizes.boxLength >> i.sizes.boxWidth)) {
            std::fprintf(stderr, "%s:%d: expected NAME L W l w [KNOWN]\n", path, number);
            return false;
        }
        if (!(in >> i.known)) i.known = -1;
        out.push_back(i);
    }
    return true;
}

int RunInstances(const char* path) {
    std::vector<Instance> instances;
    if (!ReadInstances(path, instances)) return 2;
    std::vector<double> cpu;
    int faults = 0, reached = 0, known = 0;
    for (const Instance& i : instances) {
        const Solved s = Solve(i.sizes);
        const rz::LayerSolution& r = s.solution;
        cpu.push_back(s.cpuMs);
        std::printf("%s\t%lld\t%lld\t%s\t%.1f\t%s\t%llu\n", i.name.c_str(), static_cast<long long>(r.perLayer),
                    static_cast<long long>(r.upperBound), r.complete ? "true" : "false", s.cpuMs,
                    rz::LayerStopName(r.stop), static_cast<unsigned long long>(r.workSteps));
        const std::string fault = PatternFault(r, i.sizes);
        if (!fault.empty()) ++faults, std::printf("# %s: %s\n", i.name.c_str(), fault.c_str());
        if (i.known < 0) continue;
        ++known;
        if (r.perLayer >= i.known)
            ++reached;
        else
            ++faults,
                std::printf("# %s: below the known optimum %lld\n", i.name.c_str(), static_cast<long long>(i.known));
    }
    std::printf("median\t%.1f ms\n95%%\t%.1f ms\nlargest\t%.1f ms\n", Quantile(cpu, 0.5), Quantile(cpu, 0.95),
                cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()));
    std::printf("known optima reached\t%d of %d\n", reached, known);
    return faults == 0 ? 0 : 1;
}

using Record = std::map<std::tuple<int, int, int, int>, std::int64_t>;

int PrintGridCounts() {
    for (const GridCase& c : Grid()) {
        const rz::LayerSizes& s = c.sizes;
        std::printf("%d %d %d %d %lld\n", s.palletLength, s.palletWidth, s.boxLength, s.boxWidth,
                    static_cast<long long>(Solve(s).solution.perLayer));
    }
    return 0;
}

int CompareGrid(const char* path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }
    Record record;
    int L, W, l, w;
    long long count;
    while (file >> L >> W >> l >> w >> count) record[{L, W, l, w}] = count;
    int lower = 0, higher = 0, missing = 0;
    for (const GridCase& c : Grid()) {
        const rz::LayerSizes& s = c.sizes;
        const auto found = record.find({s.palletLength, s.palletWidth, s.boxLength, s.boxWidth});
        if (found == record.end()) {
            ++missing;
            continue;
        }
        const std::int64_t now = Solve(s).solution.perLayer;
        if (now < found->second) {
            ++lower;
            std::printf("lower: %s: %lld, was %lld\n", Describe(s).c_str(), static_cast<long long>(now),
                        static_cast<long long>(found->second));
        } else if (now > found->second) {
            ++higher;
            std::printf("higher: %s: %lld, was %lld\n", Describe(s).c_str(), static_cast<long long>(now),
                        static_cast<long long>(found->second));
        }
    }
    std::printf("lower: %d, higher: %d, not in the record: %d\n", lower, higher, missing);
    return lower == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return RunGrid();
    if (argc == 2 && std::strcmp(argv[1], "--grid-counts") == 0) return PrintGridCounts();
    if (argc == 3 && std::strcmp(argv[1], "--instances") == 0) return RunInstances(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--compare-grid") == 0) return CompareGrid(argv[2]);
    std::fprintf(stderr, "usage: layers [--instances FILE | --grid-counts | --compare-grid FILE]\n");
    return 2;
}
