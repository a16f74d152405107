/*
 * Builds a fixed list of four vehicles once, on first use, and picks a vehicle from any list by
 * index, falling back to that list's first entry when the list given is empty.
 */
#include "packing/Vehicle.h"

#include <algorithm>

namespace rz {

const std::vector<Vehicle>& DefaultVehicles() {
    static const std::vector<Vehicle> vehicles{
        {QStringLiteral("Полуприцеп 13,6 м"), 13600, 2450, 2700, 24000},
        {QStringLiteral("Контейнер 20 футов"), 5898, 2352, 2393, 28200},
        {QStringLiteral("Контейнер 40 футов"), 12032, 2352, 2393, 26700},
        {QStringLiteral("Контейнер 40 футов High Cube"), 12032, 2352, 2698, 26500},
    };
    return vehicles;
}

const Vehicle& VehicleAt(const std::vector<Vehicle>& vehicles, int index) {
    if (vehicles.empty()) return DefaultVehicles().front();
    // The index is clamped to the list: for a four-entry list, -3 gives entry 0 and 7 gives entry
    // 3.
    return vehicles[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(vehicles.size()) - 1))];
}

}  // namespace rz
