/*
 * Turns the design parameters and a packaging state into the inputs of vehicle loading.
 * VehicleTransportOf reads the settings, LoadedPalletOf or DesignLoadedPallet builds the pallet
 * from the state and a box mass, and LoadSettingsVehicle loads the chosen vehicle with that pallet
 * through the floor cache.
 */
#include "bottle/VehicleTransport.h"

#include "bottle/PackagingCosts.h"
#include "platform/NumberFormat.h"

namespace rz {

VehicleTransportSettings VehicleTransportOf(const DesignParameters& p) {
    VehicleTransportSettings t;
    t.used = p.vehicleCostInCriterion;
    t.vehicle = VehicleAt(p.vehicles, p.vehicleIndex);
    // Returns before any conversion when the cost is not used, so the numbers stay zero. The
    // vehicle is picked either way, and strength is never filled here.
    if (!t.used) return t;
    t.tripCost = StrToFloat(p.tripCost);
    t.glassDensity = StrToFloat(p.glassDensity);
    t.productDensity = StrToFloat(p.productDensity);
    t.latticeGrammage = StrToFloat(p.latticeGrammage);
    t.boardGrammage = StrToFloat(p.boardGrammage);
    return t;
}

LoadedPallet LoadedPalletOf(const PackagingState& s, double boxGrossMass, const Gost9142Input& strength) {
    LoadedPallet pallet;
    pallet.length = s.PalletL;
    pallet.width = s.PalletW;
    // Adds a board thickness above and below the box. For example, BoxH 300 and Board 3 give 306,
    // and a StackHeight of 1000 then gives Trunc(3.27) = 3 layers.
    const double outerHeight = s.BoxH + 2 * s.Board;
    // The layers of the pallet count, as many as the stack height takes.
    pallet.layers = outerHeight > 0 ? Trunc(s.StackHeight / outerHeight) : 0;
    // A negative quotient, from a negative stack height or box, clamps to no layers at all.
    if (pallet.layers < 0) pallet.layers = 0;
    // With the numbers above, the height is PalletOwnHeight + 918.
    pallet.height = PalletOwnHeight + static_cast<double>(pallet.layers) * outerHeight;
    pallet.boxes = s.BoxesPerPallet;
    const double cells = static_cast<double>(s.nL) * s.nW;
    pallet.bottles = pallet.boxes * s.nL * s.nW;
    // As the pallet term counts them: PalletCost / (N nL nW Vn).
    pallet.litres = s.BoxesPerPallet * cells * s.NominalVolume;
    // boxGrossMass is in grams, so this mass and the box's mass below are both divided by 1000.
    pallet.grossMass = PalletGrossMass(boxGrossMass, s) / 1000;
    // Only the load scenario and board type survive from strength, because sizes, mass and stack
    // count are overwritten from the state.
    pallet.box = strength;
    pallet.box.length = s.BoxL;
    pallet.box.width = s.BoxW;
    pallet.box.height = s.BoxH;
    pallet.box.grossMass = boxGrossMass / 1000;
    pallet.box.stackCount = static_cast<int>(pallet.layers);
    return pallet;
}

LoadedPallet DesignLoadedPallet(const DesignParameters& p, const PackagingState& s, const Gost9142Input& strength) {
    // The strings are converted on every call, whether or not the vehicle cost is used.
    const ProductMasses masses = ProductMassesOf(StrToFloat(p.productDensity), StrToFloat(p.bottleMass), s);
    const double boxGross = BoxGrossMass(StrToFloat(p.latticeGrammage), StrToFloat(p.boardGrammage), masses, s);
    return LoadedPalletOf(s, boxGross, strength);
}

VehicleLoad LoadSettingsVehicle(const VehicleTransportSettings& t, const LoadedPallet& pallet,
                                VehicleFloorCache& floors) {
    const Vehicle& v = t.vehicle;
    // The floor plan is looked up by vehicle and pallet length and width, so repeated loads of the
    // same sizes reuse one plan.
    return LoadVehicle(v, pallet, floors.PlanFor(v.length, v.width, pallet.length, pallet.width).pallets);
}

}  // namespace rz
