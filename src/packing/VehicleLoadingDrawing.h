#pragma once
// The loading window's drawing: the plan of the vehicle floor with every pallet footprint, and the
// side view of the load below it on the same scale, the vehicle's front wall on the left.
#include <QImage>
#include <vector>

#include "packing/Vehicle.h"
#include "packing/VehicleFloor.h"

namespace rz {

struct VehicleScene {
    Vehicle vehicle;
    const FloorPlan* floor = nullptr;
    std::vector<int> perSpot;  // pallets on each spot of the floor: 0, 1 or 2
    double palletHeight = 0;   // a loaded pallet's height, mm
};

// The whole drawing, width × height pixels.
QImage VehicleLoadingPicture(int width, int height, const VehicleScene& scene);

}  // namespace rz
