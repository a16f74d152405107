#pragma once
// A vehicle pallets are loaded into: a semi-trailer or a container, by its inner size and the mass
// it may carry.
#include <QString>
#include <vector>

namespace rz {

struct Vehicle {
    QString name;        // as the user keeps it; the defaults are source-language texts
    double length = 0;   // inner, mm
    double width = 0;    // inner, mm
    double height = 0;   // inner, mm
    double payload = 0;  // kg

    friend bool operator==(const Vehicle&, const Vehicle&) = default;
};

// The 13.6 m semi-trailer, then the 20-foot, 40-foot and 40-foot high cube containers.
const std::vector<Vehicle>& DefaultVehicles();

// The vehicle of a list at an index, the index held within the list; the first default vehicle for
// an empty list.
const Vehicle& VehicleAt(const std::vector<Vehicle>& vehicles, int index);

}  // namespace rz
