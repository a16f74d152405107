#pragma once
// The loading window's result lines, each built from a source text a language file may translate.
#include <QString>
#include <optional>

#include "packing/VehicleLoading.h"

namespace rz {

// "пол", "высота", "прочность ящиков", "грузоподъёмность" in the current language.
QString VehicleLimitText(VehicleLimit limit);

// Pallets on the floor and tiers.
QString FloorLine(const VehicleLoad& load);
// Pallets, boxes, bottles and litres carried.
QString CargoLine(const VehicleLoad& load);
// The loaded pallet's height and gross mass, and the load against the payload.
QString MassLine(const LoadedPallet& pallet, const Vehicle& vehicle, const VehicleLoad& load);
// Whether the bottom boxes carry a second tier, and the board grade that takes.
QString StrengthLine(const VehicleLoad& load);
// What governs.
QString LimitLine(const VehicleLoad& load);
// The trip's cost per litre beside the pallet term; either may be missing ("—").
QString CostLine(std::optional<double> tripPerLitre, std::optional<double> palletPerLitre);

}  // namespace rz
