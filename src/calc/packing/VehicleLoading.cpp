/*
 * Works out how a vehicle takes loaded pallets. LoadVehicle sets the tiers from the heights and
 * asks CheckUpperTier only when two pallets fit the height. It then caps the count by payload
 * through WholePallets, names the limit that stopped it, and scales the per-pallet totals.
 * PalletsPerSpot spreads that count over the floor spots, and TripCostPerLitre divides a cost by
 * its litres.
 */
#include "packing/VehicleLoading.h"

#include <algorithm>
#include <cmath>

#include "platform/CheckedMath.h"
#include "platform/Errors.h"

namespace rz {
namespace {

constexpr double kGravity = 9.8;  // m/s², as the GOST calculation takes it
// Pallet counts are kept below this, so that a payload of absurd size cannot overflow a count.
constexpr double kMostPallets = 1e15;

// The negated test also sends NaN to 0, and quotients above kMostPallets, infinity included, are
// cut to it before the cast, so the conversion stays in range.
std::int64_t WholePallets(double quotient) {
    if (!(quotient > 0)) return 0;
    return static_cast<std::int64_t>(std::floor(std::min(quotient, kMostPallets)));
}

}  // namespace

const char* VehicleLimitName(VehicleLimit limit) {
    switch (limit) {
        case VehicleLimit::Floor:
            return "floor";
        case VehicleLimit::Height:
            return "height";
        case VehicleLimit::Strength:
            return "strength";
        case VehicleLimit::Payload:
            return "payload";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "floor";
}

UpperTierStrength CheckUpperTier(const LoadedPallet& pallet) {
    UpperTierStrength strength;
    const std::int64_t perLayer = pallet.BoxesPerLayer();
    // With no layers, or fewer boxes than layers, there is no per-layer share to add, so the
    // default result, which does not carry, is returned.
    if (perLayer <= 0) return strength;
    try {
        const Gost9142Result own = CalculateGost9142(pallet.box);
        const LoadScenario scenario = own.load.scenario;
        strength.boxGrade = own.board.grade;
        strength.boxMeetsOwnStack =
            own.board.grade != ExperimentalGrade &&
            GradeMeets(own.board.grade, scenario, own.board.burst, own.board.scoreLine, own.board.edgeCrush);

        StackLoad twoTiers = own.load;
        // Each top box takes an equal share of the upper pallet: 800 kg over 20 boxes adds 40 kg
        // times gravity, K and K0 to the force. When the product bears the load, the box's own
        // stack load is kept as it is.
        if (scenario != LoadScenario::ProductBearsLoad) {
            const double share = pallet.grossMass / static_cast<double>(perLayer);
            twoTiers.force = own.load.force + kGravity * own.load.K * own.load.K0 * share;
            twoTiers.stackingMass = 0.082 * twoTiers.force;
        }
        strength.force = twoTiers.force;
        const BoardRequirements& r = strength.required = ComputeBoardRequirements(pallet.box, twoTiers);
        auto meets = [&](int grade) {
            return !r.edgeCrushExperimental && GradeMeets(grade, scenario, r.burst, r.scoreLine, r.edgeCrush);
        };
        if (meets(r.grade)) strength.twoTierGrade = r.grade;
        // Carrying needs the box's own grade to meet the two-tier requirements. A stronger
        // twoTierGrade alone is not enough.
        strength.carries = strength.boxMeetsOwnStack && meets(strength.boxGrade);
    } catch (const AppError&) {
        // A box whose sizes allow no check (a zero side) carries nothing.
        strength.boxMeetsOwnStack = false;
        strength.carries = false;
    }
    return strength;
}

VehicleLoad LoadVehicle(const Vehicle& vehicle, const LoadedPallet& pallet, std::int64_t floorPallets) {
    VehicleLoad load;
    load.floorPallets = std::max<std::int64_t>(floorPallets, 0);
    const bool fitsOnce = pallet.height > 0 && pallet.height <= vehicle.height;
    // For a vehicle 2700 mm high, a 1300 mm pallet fits twice and a 1400 mm one only once.
    const bool fitsTwice = fitsOnce && 2 * pallet.height <= vehicle.height;
    if (fitsTwice) {
        load.strengthChecked = true;
        load.strength = CheckUpperTier(pallet);
    }
    load.tiers = !fitsOnce ? 0 : (fitsTwice && load.strength.carries ? 2 : 1);

    const std::int64_t stacked = load.floorPallets * load.tiers;
    // A pallet of no mass weighs nothing against the payload.
    load.payloadPallets = pallet.grossMass > 0 ? WholePallets(vehicle.payload / pallet.grossMass) : stacked;
    load.pallets = std::min(stacked, load.payloadPallets);

    // The order matters: an empty floor wins over height, and payload wins over the tiers. One
    // tier where two fit in height means strength refused the second.
    if (load.floorPallets == 0)
        load.limit = VehicleLimit::Floor;
    else if (load.tiers == 0)
        load.limit = VehicleLimit::Height;
    else if (load.payloadPallets < stacked)
        load.limit = VehicleLimit::Payload;
    else if (load.tiers == 2)
        load.limit = VehicleLimit::Floor;
    else
        load.limit = fitsTwice ? VehicleLimit::Strength : VehicleLimit::Height;

    load.boxes = load.pallets * pallet.boxes;
    load.bottles = load.pallets * pallet.bottles;
    load.litres = static_cast<double>(load.pallets) * pallet.litres;
    load.grossMass = static_cast<double>(load.pallets) * pallet.grossMass;
    return load;
}

std::vector<int> PalletsPerSpot(const VehicleLoad& load, std::size_t spots) {
    std::vector<int> perSpot(spots, 0);
    std::int64_t left = load.pallets;
    // The floor fills first, then the upper tier from the front: 50 pallets on 33 spots give 1 to
    // every spot, then a second to the first 17.
    for (int tier = 0; tier < load.tiers; ++tier)
        for (std::size_t i = 0; i < spots && left > 0; ++i, --left) ++perSpot[i];
    return perSpot;
}

double TripCostPerLitre(double tripCost, const VehicleLoad& load) { return Div(tripCost, load.litres); }

}  // namespace rz
