#include "packing/PalletLoading.h"

#include <algorithm>
#include <cmath>

#include "packing/LayerSearch.h"
#include "packing/PalletLoadingBounds.h"
#include "packing/ThreeBlockLayer.h"

namespace rz {

namespace {

// Beyond this many combinations of l and w the search's tables grow past tens of megabytes, and such a
// layer holds hundreds of boxes anyway.
constexpr std::size_t kMaxNormalCount = 700;

constexpr double kNoise = 1e-3;  // mm

// Splits looked at by the L-shape search for all targets below the upper bound: a few tenths of a second.
constexpr std::uint64_t kBelowBoundSplits = 2'000'000;

int Clamp(double v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min<double>(v, kMaxLayerSide));
}

}  // namespace

LayerSizes WholeMillimetreSizes(double palletLength, double palletWidth, double boxLength, double boxWidth) {
    return {Clamp(std::floor(palletLength + kNoise)), Clamp(std::floor(palletWidth + kNoise)),
            Clamp(std::ceil(boxLength - kNoise)), Clamp(std::ceil(boxWidth - kNoise))};
}

const char* LayerStopName(LayerStop stop) {
    switch (stop) {
        case LayerStop::Finished:
            return "finished";
        case LayerStop::WorkBudget:
            return "workBudget";
        case LayerStop::SplitLimit:
            return "splitLimit";
        case LayerStop::Cancelled:
            return "cancelled";
        case LayerStop::TooLarge:
            return "tooLarge";
    }
    return "";
}

LayerSolution SolvePalletLayer(const LayerSizes& s, const LayerOptions& options) {
    LayerSolution r;
    if (s.palletLength <= 0 || s.palletWidth <= 0 || s.boxLength <= 0 || s.boxWidth <= 0) return r;
    const int L = std::min(s.palletLength, kMaxLayerSide), W = std::min(s.palletWidth, kMaxLayerSide);
    const int l = std::min(s.boxLength, kMaxLayerSide), w = std::min(s.boxWidth, kMaxLayerSide);
    r.areaBound = AreaBound(L, W, l, w);
    r.barnesBound = BarnesBound(L, W, l, w);
    r.upperBound = std::min(r.areaBound, r.barnesBound);

    const ThreeBlockChoice three = BestThreeBlock(L, W, l, w);
    r.threeBlock = r.perLayer = three.count;
    if (r.upperBound > kMaxLayerBoxes) {
        r.complete = false;
        r.stop = LayerStop::TooLarge;
        if (three.count <= kMaxLayerBoxes) r.placements = ThreeBlockPlacements(L, W, l, w, three.rows);
        return r;
    }
    r.placements = ThreeBlockPlacements(L, W, l, w, three.rows);
    if (three.count >= r.upperBound) return r;
    if (LayerSearch::NormalCount(L, W, l, w) > kMaxNormalCount) {
        r.complete = false;
        r.stop = LayerStop::TooLarge;
        return r;
    }

    LayerSearch search(L, W, l, w, kLayerWorkBudget, options.cancel);
    using Method = LayerSearch::Method;
    int best = static_cast<int>(three.count);
    const int bound = static_cast<int>(r.upperBound);
    LayerSource source = LayerSource::ThreeBlock;
    auto reach = [&](int target, Method method, std::uint64_t maxSplits) {
        search.Reach(target, method, maxSplits);
        if (search.Best() <= best) return false;
        best = search.Best();
        source = method == Method::FiveBlock ? LayerSource::FiveBlock : LayerSource::LShapes;
        return true;
    };
    // Five blocks from the bound down: a target out of reach is refuted quickly when it is close to the
    // bound, and the first target reached is the method's best.
    for (int target = bound; target > best && !search.Stopped(); --target)
        if (reach(target, Method::FiveBlock, UINT64_MAX)) break;
    if (options.method == LayerMethod::LShapes && best < bound && !search.Stopped()) {
        // L-shapes at the bound, searched through. Below it the pieces' bounds prune little and a refutation
        // can take minutes, so there the search gets a fixed number of splits.
        if (!reach(bound, Method::LShapes, UINT64_MAX)) {
            const std::uint64_t end = search.SplitsLooked() + kBelowBoundSplits;
            for (int target = bound - 1; target > best && !search.Stopped(); --target)
                if (reach(target, Method::LShapes, end - std::min(end, search.SplitsLooked()))) break;
        }
    }
    if (search.Stopped()) {
        r.complete = false;
        r.stop = search.Cancelled()     ? LayerStop::Cancelled
                 : search.OutOfSplits() ? LayerStop::SplitLimit
                                        : LayerStop::WorkBudget;
    }
    r.workSteps = search.Steps();
    if (best > three.count) {
        r.placements = search.Pattern();
        r.perLayer = static_cast<std::int64_t>(r.placements.size());
        r.source = source;
    }
    return r;
}

LayerSolution SolveDensestLayer(int palletLength, int palletWidth, int boxLength, int boxWidth) {
    return SolvePalletLayer({palletLength, palletWidth, boxLength, boxWidth});
}

}  // namespace rz
