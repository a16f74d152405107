#include "packing/VehicleFloor.h"

#include <algorithm>
#include <cmath>

namespace rz {

FloorPlan PlanVehicleFloor(double floorLength, double floorWidth, double palletLength, double palletWidth) {
    // Each pallet takes its clearance on one side; the floor gets one more, so that n pallets in a row
    // need n sides and n - 1 clearances.
    FloorPlan plan;
    // The clearance would give a pallet of no size a footprint of its own.
    for (double side : {floorLength, floorWidth, palletLength, palletWidth})
        if (!(side > 0) || !std::isfinite(side)) return plan;
    const double c = kPalletClearance;
    const LayerSizes sizes = WholeMillimetreSizes(floorLength + c, floorWidth + c, palletLength + c, palletWidth + c);
    LayerOptions options;
    options.method = LayerMethod::FiveBlock;
    const LayerSolution solved = SolvePalletLayer(sizes, options);
    plan.pallets = solved.perLayer;
    plan.upperBound = solved.upperBound;
    plan.stop = solved.stop;
    plan.spots.reserve(solved.placements.size());
    for (const LayerPlacement& p : solved.placements)
        plan.spots.push_back({static_cast<double>(p.x), static_cast<double>(p.y), p.turned ? palletWidth : palletLength,
                              p.turned ? palletLength : palletWidth, p.turned});
    std::sort(plan.spots.begin(), plan.spots.end(),
              [](const FloorSpot& a, const FloorSpot& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return plan;
}

const FloorPlan& VehicleFloorCache::PlanFor(double floorLength, double floorWidth, double palletLength,
                                            double palletWidth) {
    const double sizes[4] = {floorLength, floorWidth, palletLength, palletWidth};
    if (!filled_ || !std::equal(sizes, sizes + 4, sizes_)) {
        plan_ = PlanVehicleFloor(floorLength, floorWidth, palletLength, palletWidth);
        std::copy(sizes, sizes + 4, sizes_);
        filled_ = true;
    }
    return plan_;
}

}  // namespace rz
