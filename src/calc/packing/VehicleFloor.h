#pragma once
// The pallets on a vehicle floor: as many pallet footprints as the floor holds, each either way
// round, found by the pallet layer solver with the floor as its pallet and the pallet as its box.
//
// Pallets stand a clearance apart (kPalletClearance): they are set down by a fork-lift or a pallet
// truck, never pressed together. Without it a 13.6 m floor would take 34 pallets of 1200 × 800, two
// abreast lying across and 17 in a row filling the 13 600 mm to the millimetre, where 33 is what such a
// trailer is loaded with.
//
// The solver searches rectangular cuts only (LayerMethod::FiveBlock): on a floor many pallets long the
// L-shaped pieces cost seconds and have found no more pallets for real pallet sizes. The plan is a pure
// function of the sizes, the same on every call and thread.
#include <cstdint>
#include <vector>

#include "packing/PalletLoading.h"

namespace rz {

constexpr double kPalletClearance = 10;  // mm between neighbouring pallets

// A pallet footprint on the floor, in millimetres: x along the vehicle from its front wall, y across.
struct FloorSpot {
    double x = 0, y = 0;
    double length = 0;    // extent along the vehicle (x)
    double width = 0;     // extent across it (y)
    bool turned = false;  // the pallet's length lies across the vehicle
};

struct FloorPlan {
    std::int64_t pallets = 0;      // on the floor
    std::vector<FloorSpot> spots;  // from the front wall: by x, then y; empty only for absurd counts
    std::int64_t upperBound = 0;   // no floor of these sizes, with the clearance, holds more
    LayerStop stop = LayerStop::Finished;
};

// Sizes of 0 or less (or not numbers) give an empty floor.
FloorPlan PlanVehicleFloor(double floorLength, double floorWidth, double palletLength, double palletWidth);

// The last plan made, kept for the next call with the same sizes: the variants of a search all stand
// on the same floor with the same pallet.
class VehicleFloorCache {
public:
    const FloorPlan& PlanFor(double floorLength, double floorWidth, double palletLength, double palletWidth);

private:
    bool filled_ = false;
    double sizes_[4] = {0, 0, 0, 0};
    FloorPlan plan_;
};

}  // namespace rz
