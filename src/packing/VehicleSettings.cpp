/*
 * Reads and writes the [Vehicles] section: Count, then Name, Length, Width, Height and Payload
 * keys numbered from 1 for each row, and the Selected, TripCost and UseInCriterion choices.
 * Reading starts from VehicleChoice's defaults and replaces the default table only when at least
 * one row is whole. Saving loads the file, replaces only that section and saves it.
 */
#include "packing/VehicleSettings.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/IniFile.h"

namespace rz {
namespace {

const QString kVehicles = QStringLiteral("Vehicles");

// Sizes are kept with "." whatever the decimal separator in force, so the file reads the same in
// every language.
QString Number(double value) { return QString::number(value, 'g', 15); }

bool PositiveNumber(const QString& text, double& value) {
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && value > 0 && value < 1e12;
}

// Key("Length", 2) gives "Length2".
QString Key(const char* name, int row) { return QString::fromLatin1(name) + QString::number(row); }

}  // namespace

VehicleChoice ReadVehicleChoice(const IniFile& settings) {
    VehicleChoice choice;
    // A missing or zero Count reads no rows, which leaves the default table.
    const int count = settings.ReadInteger(kVehicles, QStringLiteral("Count"), 0);
    std::vector<Vehicle> vehicles;
    for (int row = 1; row <= count; ++row) {
        Vehicle v;
        v.name = settings.ReadString(kVehicles, Key("Name", row));
        // The && stops at the first field missing or out of range; such a row is dropped whole,
        // and the rows after it are still read.
        const bool whole = !v.name.isEmpty() &&
                           PositiveNumber(settings.ReadString(kVehicles, Key("Length", row)), v.length) &&
                           PositiveNumber(settings.ReadString(kVehicles, Key("Width", row)), v.width) &&
                           PositiveNumber(settings.ReadString(kVehicles, Key("Height", row)), v.height) &&
                           PositiveNumber(settings.ReadString(kVehicles, Key("Payload", row)), v.payload);
        if (whole) vehicles.push_back(v);
    }
    if (!vehicles.empty()) choice.vehicles = std::move(vehicles);
    const int last = static_cast<int>(choice.vehicles.size()) - 1;
    // Selected is clamped into the table read: Selected=7 with three rows gives 2.
    choice.selected = std::clamp(settings.ReadInteger(kVehicles, QStringLiteral("Selected"), 0), 0, last);
    choice.tripCost = settings.ReadString(kVehicles, QStringLiteral("TripCost"), choice.tripCost);
    choice.useInCriterion = settings.ReadBool(kVehicles, QStringLiteral("UseInCriterion"), false);
    return choice;
}

VehicleChoice LoadVehicleChoice(const QString& settingsFile) {
    IniFile settings(settingsFile);
    try {
        settings.Load();
    } catch (const AppError&) {
        // An unreadable file is read as empty text, so every value takes its default.
        settings.LoadFromText(QString());
    }
    return ReadVehicleChoice(settings);
}

void SaveVehicleChoice(const QString& settingsFile, const VehicleChoice& choice) {
    IniFile settings(settingsFile);
    // Unlike LoadVehicleChoice, a failed load is not caught: the error leaves the save before
    // anything is written.
    settings.Load();
    // Rows the table no longer has go with the old section.
    settings.EraseSection(kVehicles);
    settings.WriteInteger(kVehicles, QStringLiteral("Count"), static_cast<int>(choice.vehicles.size()));
    for (std::size_t i = 0; i < choice.vehicles.size(); ++i) {
        const Vehicle& v = choice.vehicles[i];
        // Rows are numbered from 1, as ReadVehicleChoice reads them.
        const int row = static_cast<int>(i) + 1;
        settings.WriteString(kVehicles, Key("Name", row), v.name);
        settings.WriteString(kVehicles, Key("Length", row), Number(v.length));
        settings.WriteString(kVehicles, Key("Width", row), Number(v.width));
        settings.WriteString(kVehicles, Key("Height", row), Number(v.height));
        settings.WriteString(kVehicles, Key("Payload", row), Number(v.payload));
    }
    settings.WriteInteger(kVehicles, QStringLiteral("Selected"), choice.selected);
    settings.WriteString(kVehicles, QStringLiteral("TripCost"), choice.tripCost);
    settings.WriteBool(kVehicles, QStringLiteral("UseInCriterion"), choice.useInCriterion);
    settings.Save();
}

}  // namespace rz
