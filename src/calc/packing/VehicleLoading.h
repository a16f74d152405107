#pragma once
// Loading a vehicle with the loaded pallets of a design: the pallets its floor holds, a second tier
// where the vehicle is tall enough for two and the bottom boxes carry the upper pallet, and no more
// pallets than its payload allows. Numbers only; the window shows them and the cost criterion may
// take the trip's cost per litre from them.
#include <cstdint>
#include <vector>

#include "box/Gost9142.h"
#include "packing/Vehicle.h"

namespace rz {

// One pallet as the design loads it.
struct LoadedPallet {
    double length = 0, width = 0;  // the pallet's sides, mm
    double height = 0;             // with its boxes, the pallet's own height included, mm
    double grossMass = 0;          // kg, the empty pallet included
    std::int64_t boxes = 0;
    std::int64_t layers = 0;  // of boxes
    std::int64_t bottles = 0;
    double litres = 0;  // of product
    // The box as the strength check takes it: inner sizes, gross mass in kg, the stack of its own
    // pallet (stackCount = layers), the load scenario and the board type.
    Gost9142Input box;

    std::int64_t BoxesPerLayer() const { return layers > 0 ? boxes / layers : 0; }
};

// What keeps the vehicle from taking more: its floor, its height (no second tier, or not even one),
// the strength of the bottom boxes (no second tier) or its payload.
enum class VehicleLimit { Floor, Height, Strength, Payload };
// "floor", "height", "strength", "payload".
const char* VehicleLimitName(VehicleLimit limit);

// Whether the bottom boxes of a lower pallet carry an upper pallet. The box is taken to be made of
// the weakest board grade of its family that meets the stack of its own pallet; it carries the upper
// pallet when that grade also meets the requirements of its own stack with its share of the upper
// pallet's gross mass added (the upper pallet stands on the boxes of the top layer, each taking an
// equal share).
struct UpperTierStrength {
    int boxGrade = ExperimentalGrade;      // the box's grade, an index into BoardGradeTable
    bool boxMeetsOwnStack = false;         // false: not even its own pallet (or its sizes give no check)
    double force = 0;                      // N, on a bottom box under two tiers
    BoardRequirements required;            // for that force
    int twoTierGrade = ExperimentalGrade;  // the weakest grade meeting them; ExperimentalGrade for none
    bool carries = false;
};
UpperTierStrength CheckUpperTier(const LoadedPallet& pallet);

struct VehicleLoad {
    std::int64_t floorPallets = 0;
    int tiers = 0;                    // 0 when the loaded pallet is taller than the vehicle
    bool strengthChecked = false;     // two loaded pallets fit the height, so the strength decides
    UpperTierStrength strength;       // when checked
    std::int64_t payloadPallets = 0;  // the most pallets the payload allows
    std::int64_t pallets = 0;
    VehicleLimit limit = VehicleLimit::Floor;
    std::int64_t boxes = 0, bottles = 0;
    double litres = 0;
    double grossMass = 0;  // kg
};

VehicleLoad LoadVehicle(const Vehicle& vehicle, const LoadedPallet& pallet, std::int64_t floorPallets);

// The pallets standing on each floor spot (0, 1 or 2), the vehicle loaded from its front wall: the
// floor first, then the upper tier.
std::vector<int> PalletsPerSpot(const VehicleLoad& load, std::size_t spots);

// The trip's cost per litre carried; raises EZeroDivide when the vehicle carries nothing.
double TripCostPerLitre(double tripCost, const VehicleLoad& load);

}  // namespace rz
