/*
 * Chooses between the palletizer's three-block pattern and the layer found by the whole-millimetre
 * search, and bounds what any layer of the real sizes could hold. SolveBestLayer rounds the sizes
 * and solves. BestLayerOf keeps the search's placements only when they hold more.
 * RealSizeUpperBound then supplies a bound never below the count kept.
 */
#include "packing/BestLayer.h"

#include <algorithm>
#include <cmath>

#include "packing/PalletLoadingBounds.h"

namespace rz {
namespace {

// Added before floor and taken off before ceil, so a box side of 299.9995 mm still rounds down to
// 300.
constexpr double kNoise = 1e-3;  // mm, as the whole-millimetre sizes take it
// Keeps the floored quotient inside the int64 range before the cast.
constexpr double kLargeCount = 4e18;

bool UsableSide(double side) { return std::isfinite(side) && side > 0 && side <= kMaxLayerSide; }

// ⌊LW / lw⌋ on the real sizes, a hair generous so that rounding in the quotient never makes it too small.
std::int64_t RealAreaBound(const BestLayerRequest& r) {
    const double quotient = r.palletLength * r.palletWidth / (r.boxLength * r.boxWidth);
    // Catches NaN as well as negative quotients.
    if (!(quotient >= 0)) return 0;
    return static_cast<std::int64_t>(std::floor(std::min(quotient * (1 + 1e-9), kLargeCount)));
}

BestLayerBox SearchedBox(const LayerPlacement& p, const BestLayerRequest& r) {
    const double along = p.turned ? r.boxWidth : r.boxLength;
    const double across = p.turned ? r.boxLength : r.boxWidth;
    return {TBoxPlacement{static_cast<double>(p.x), static_cast<double>(p.y), along, across}, p.turned};
}

}  // namespace

std::int64_t RealSizeUpperBound(const BestLayerRequest& r, std::int64_t found) {
    // A zero, negative or NaN size yields no bound beyond the count already found.
    if (!(r.palletLength > 0) || !(r.palletWidth > 0) || !(r.boxLength > 0) || !(r.boxWidth > 0)) return found;
    std::int64_t bound = RealAreaBound(r);
    const double l = std::floor(r.boxLength + kNoise), w = std::floor(r.boxWidth + kNoise);
    const double L = std::ceil(r.palletLength - kNoise), W = std::ceil(r.palletWidth - kNoise);
    // When a rounded side falls below 1 mm or out of range, the integer bound is skipped and the
    // area bound stands alone.
    if (l >= 1 && w >= 1 && UsableSide(L) && UsableSide(W) && UsableSide(l) && UsableSide(w))
        bound = std::min(bound, LayerUpperBound(static_cast<std::int64_t>(L), static_cast<std::int64_t>(W),
                                                static_cast<std::int64_t>(l), static_cast<std::int64_t>(w)));
    return std::max(bound, found);
}

BestLayer BestLayerOf(const BestLayerRequest& request, const LayerSolution& solved) {
    BestLayer best;
    best.threeBlock = request.threeBlock;
    best.complete = solved.complete;
    best.stop = solved.stop;
    // A tie with the three-block count keeps the palletizer's pattern, and the placements must
    // number exactly perLayer.
    const bool searchHoldsMore =
        solved.perLayer > request.threeBlock && static_cast<std::int64_t>(solved.placements.size()) == solved.perLayer;
    if (searchHoldsMore) {
        best.searched = true;
        best.perLayer = static_cast<int>(solved.perLayer);
        best.boxes.reserve(solved.placements.size());
        for (const LayerPlacement& p : solved.placements) best.boxes.push_back(SearchedBox(p, request));
    } else {
        best.perLayer = request.threeBlock;
        const bool square = request.boxLength == request.boxWidth;
        best.boxes.reserve(request.threeBlockPlacements.size());
        for (std::size_t i = 0; i < request.threeBlockPlacements.size(); ++i)
            best.boxes.push_back({request.threeBlockPlacements[i],
                                  !square && i >= static_cast<std::size_t>(std::max(0, request.lengthwiseCount))});
    }
    best.upperBound = RealSizeUpperBound(request, best.perLayer);
    return best;
}

BestLayer SolveBestLayer(const BestLayerRequest& request, const LayerOptions& options) {
    const LayerSizes sizes =
        WholeMillimetreSizes(request.palletLength, request.palletWidth, request.boxLength, request.boxWidth);
    return BestLayerOf(request, SolvePalletLayer(sizes, options));
}

}  // namespace rz
