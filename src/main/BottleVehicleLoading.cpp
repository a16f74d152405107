// The vehicle loading window opened from the pallet tab, and the inputs it hands back.
#include "bottle/VehicleTransport.h"
#include "main/BottleWindow.h"
#include "packing/VehicleLoadingForm.h"
#include "packing/VehicleSettings.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

VehicleChoice VehicleChoiceOf(const DesignParameters& p) {
    VehicleChoice choice;
    choice.vehicles = p.vehicles;
    choice.selected = p.vehicleIndex;
    choice.tripCost = p.tripCost;
    choice.useInCriterion = p.vehicleCostInCriterion;
    return choice;
}

}  // namespace

void TFBottle::RestoreVehicleChoice() {
    const VehicleChoice saved = LoadVehicleChoice(SettingsFileName());
    otherWindowInputs_.vehicles = saved.vehicles;
    // A request's window starts from the defaults, whatever the user chose last.
    if (!options_.restoreParameters) return;
    otherWindowInputs_.vehicleIndex = saved.selected;
    otherWindowInputs_.tripCost = saved.tripCost;
    otherWindowInputs_.vehicleCostInCriterion = saved.useInCriterion;
}

void TFBottle::VehicleLoadingClick() {
    Button2Click(nullptr);
    const DesignParameters p = ReadParameters();
    const VehicleChoice before = VehicleChoiceOf(p);
    TVehicleLoadingForm loading(this, DesignLoadedPallet(p, model_.state), model_.state.PalletCost, before);
    services().ShowModal(&loading);

    const VehicleChoice chosen = loading.Choice();
    if (chosen == before) return;
    otherWindowInputs_.vehicles = chosen.vehicles;
    otherWindowInputs_.vehicleIndex = chosen.selected;
    otherWindowInputs_.tripCost = chosen.tripCost;
    otherWindowInputs_.vehicleCostInCriterion = chosen.useInCriterion;
    // The user's table and choices outlive the run; a request's stay in its own window.
    if (options_.saveOnClose) SaveVehicleChoice(SettingsFileName(), chosen);
}
