#include "packing/DensestLayerCount.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "packing/BoxCountLimits.h"
#include "packing/PalletBoxCount.h"

namespace rz {

namespace {

// Enough for every box size one diameter search prices; beyond it the memory starts afresh.
constexpr std::size_t kRememberedLayers = 512;

class SolutionMemory {
public:
    LayerSolution Solve(const LayerSizes& sizes) {
        const Key key{sizes.palletLength, sizes.palletWidth, sizes.boxLength, sizes.boxWidth};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto found = solutions_.find(key);
            if (found != solutions_.end()) return found->second;
        }
        // Solved outside the lock: another thread asking for the same sizes meanwhile solves them too and
        // gets the same layer.
        LayerSolution solved =
            SolveDensestLayer(sizes.palletLength, sizes.palletWidth, sizes.boxLength, sizes.boxWidth);
        std::lock_guard<std::mutex> lock(mutex_);
        if (solutions_.size() >= kRememberedLayers) solutions_.clear();
        solutions_.emplace(key, solved);
        return solved;
    }

private:
    using Key = std::array<int, 4>;
    std::mutex mutex_;
    std::map<Key, LayerSolution> solutions_;
};

SolutionMemory& Memory() {
    static SolutionMemory memory;
    return memory;
}

// The layer holds boxes lying each way round: what the interlock asks of a layer.
bool HoldsBothWays(const LayerSolution& solved) {
    bool lengthwise = false, turned = false;
    for (const LayerPlacement& p : solved.placements) (p.turned ? turned : lengthwise) = true;
    return lengthwise && turned;
}

// A search result whose boxes are all there (a layer too large to search may have none).
bool Complete(const LayerSolution& solved) {
    return static_cast<std::int64_t>(solved.placements.size()) == solved.perLayer;
}

}  // namespace

LayerSolution CachedDensestLayer(const LayerSizes& sizes) { return Memory().Solve(sizes); }

std::int64_t DensestLayerBoxes(double palletLength, double palletWidth, double boxLength, double boxWidth,
                               bool interlock) {
    if (!(palletLength > 0) || !(palletWidth > 0) || !(boxLength > 0) || !(boxWidth > 0)) return 0;
    // The palletizer's orientation: turned only when the three-block layer holds strictly more there.
    const LayerBoxCount first = BestLayerBoxCountPerLayer(palletLength, palletWidth, boxLength, boxWidth);
    const LayerBoxCount second = BestLayerBoxCountPerLayer(palletWidth, palletLength, boxLength, boxWidth);
    const bool turned = first.boxes < second.boxes;
    std::int64_t threeBlock = turned ? second.boxes : first.boxes;
    if (interlock)
        threeBlock = std::max(BestLayerBoxCount(true, palletLength, palletWidth, boxLength, boxWidth).boxes,
                              BestLayerBoxCount(true, palletWidth, palletLength, boxLength, boxWidth).boxes);
    const LayerSolution solved = CachedDensestLayer(WholeMillimetreSizes(
        turned ? palletWidth : palletLength, turned ? palletLength : palletWidth, boxLength, boxWidth));
    const bool counts = Complete(solved) && (!interlock || HoldsBothWays(solved));
    return counts ? std::max(threeBlock, solved.perLayer) : threeBlock;
}

BestLayerRequest ThreeBlockRequest(const PalletLayout& layout, double boxLength, double boxWidth) {
    BestLayerRequest request;
    request.palletLength = layout.renderPalletLength;
    request.palletWidth = layout.renderPalletWidth;
    request.boxLength = boxLength;
    request.boxWidth = boxWidth;
    request.threeBlock = layout.perLayer;
    request.threeBlockPlacements = layout.placements;
    request.lengthwiseCount = layout.lengthwiseCount;
    return request;
}

PalletLayout LayOutDensestPallet(double palletLength, double palletWidth, double usableHeight, double boxLength,
                                 double boxWidth, double boxHeight) {
    PalletLayout layout = LayOutPallet(palletLength, palletWidth, usableHeight, boxLength, boxWidth, boxHeight);
    if (layout.renderPalletLength <= 0 || layout.renderPalletWidth <= 0) return layout;
    const BestLayerRequest request = ThreeBlockRequest(layout, boxLength, boxWidth);
    const BestLayer best = BestLayerOf(request, CachedDensestLayer(WholeMillimetreSizes(
                                                    request.palletLength, request.palletWidth, boxLength, boxWidth)));
    const std::int64_t total = static_cast<std::int64_t>(best.perLayer) * layout.layers;
    CheckCountAtMost(EBoxCountOutOfRange::Count::BoxesOnPallet, total, kMaxPalletizerCount);
    layout.perLayer = best.perLayer;
    layout.total = static_cast<int>(total);
    layout.searchedPattern = best.searched;
    // Lengthwise boxes first, as the palletizer's pattern files mark the turned ones by their place.
    std::vector<BestLayerBox> boxes = best.boxes;
    std::stable_partition(boxes.begin(), boxes.end(), [](const BestLayerBox& box) { return !box.turned; });
    layout.placements.clear();
    layout.lengthwiseCount = 0;
    for (const BestLayerBox& box : boxes) {
        layout.placements.push_back(box.at);
        if (!box.turned) ++layout.lengthwiseCount;
    }
    return layout;
}

}  // namespace rz
