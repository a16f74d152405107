#pragma once
// The design's side of loading a vehicle: the loaded pallet a packaging state makes, and the trip's
// cost per litre that replaces the pallet term of the criterion when the user asks for it. The full
// calculation, every variant of the search and the vehicle loading window load the vehicle through
// these functions, so they cannot disagree.
#include "bottle/DesignParameters.h"
#include "bottle/PackagingModel.h"
#include "packing/VehicleFloor.h"
#include "packing/VehicleLoading.h"

namespace rz {

struct VehicleTransportSettings {
    bool used = false;  // VehicleCostCheckBox
    double tripCost = 0;
    Vehicle vehicle;
    // The load scenario and board type of the bottom boxes' strength check (sizes and mass unused).
    Gost9142Input strength;
    // What a variant's masses are made of: kg/m³ of glass and product, g/m² of lattice and board.
    double glassDensity = 0, productDensity = 0, latticeGrammage = 0, boardGrammage = 0;
};

// The settings the parameters give; the numbers are read (and may raise EConvertError) only when used.
VehicleTransportSettings VehicleTransportOf(const DesignParameters& parameters);

// The loaded pallet of a packaging state whose boxes weigh boxGrossMass grams each.
LoadedPallet LoadedPalletOf(const PackagingState& s, double boxGrossMass, const Gost9142Input& strength = {});
// The loaded pallet of the design a full calculation left in the state, its masses from the
// parameters as the calculation shows them (Edit40, Edit42, Edit38, Edit43).
LoadedPallet DesignLoadedPallet(const DesignParameters& parameters, const PackagingState& s,
                                const Gost9142Input& strength = {});

// The vehicle of the settings loaded with the pallet, its floor planned through the cache.
VehicleLoad LoadSettingsVehicle(const VehicleTransportSettings& settings, const LoadedPallet& pallet,
                                VehicleFloorCache& floors);

}  // namespace rz
