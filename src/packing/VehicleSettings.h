#pragma once
// The vehicle table and the loading window's choices: section [Vehicles] of settings.ini. Reading
// never fails: a missing or unreadable file, or a section without a whole vehicle, gives the four
// default vehicles; a row that does not hold a name and four numbers above zero is left out.
#include <QString>
#include <vector>

#include "packing/Vehicle.h"

namespace rz {

class IniFile;

// The design inputs of the loading window, with the vehicle table they choose from.
struct VehicleChoice {
    std::vector<Vehicle> vehicles = DefaultVehicles();
    int selected = 0;             // VehicleComboBox
    QString tripCost = "30000";   // TripCostEdit
    bool useInCriterion = false;  // VehicleCostCheckBox

    friend bool operator==(const VehicleChoice&, const VehicleChoice&) = default;
};

VehicleChoice ReadVehicleChoice(const IniFile& settings);
VehicleChoice LoadVehicleChoice(const QString& settingsFile);
// Rewrites [Vehicles]; every other section stays. Raises EInOutError when the file cannot be read
// or written (the old file then stays whole).
void SaveVehicleChoice(const QString& settingsFile, const VehicleChoice& choice);

}  // namespace rz
