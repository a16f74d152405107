#pragma once
// The vehicle loading window: the pallets of the current design in a semi-trailer or a container.
// The vehicle table is edited here and kept in settings.ini; the chosen vehicle, the cost of a trip
// and whether that cost per litre replaces the pallet term of the criterion go back to the main
// window as design inputs. The plan of the floor and the side view of the load are drawn, with
// what governs the load: floor, height, strength of the bottom boxes or payload.
#include <QDialog>
#include <optional>

#include "packing/VehicleFloor.h"
#include "packing/VehicleLoading.h"
#include "packing/VehicleSettings.h"
#include "platform/InspectableWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rz {
class PaintBox;
}

class TVehicleLoadingForm : public QDialog, public rz::InspectableWindow {
    Q_OBJECT
public:
    // The design's loaded pallet, its transport and storage cost per pallet (the pallet term's
    // numerator), and the inputs the window starts from.
    TVehicleLoadingForm(QWidget* AOwner, const rz::LoadedPallet& APallet, double APalletCost,
                        const rz::VehicleChoice& AChoice);
    ~TVehicleLoadingForm() override;

    // The inputs as the user left them.
    rz::VehicleChoice Choice() const;
    const rz::Vehicle& SelectedVehicle() const;
    const rz::FloorPlan& Floor() const { return FFloor; }
    const rz::VehicleLoad& Load() const { return FLoad; }
    // The trip's cost per litre; none when the trip cost is no number or nothing is carried.
    std::optional<double> TripCostPerLitre() const { return FTripPerLitre; }

    QJsonObject Inspect() const override;
    QImage Picture() const override;

    // Commands.
    void AddVehicleClick();
    void DeleteVehicleClick();

    QTableWidget* FVehicleTable = nullptr;
    QPushButton* FAddButton = nullptr;
    QPushButton* FDeleteButton = nullptr;
    QComboBox* VehicleComboBox = nullptr;
    QLineEdit* TripCostEdit = nullptr;
    QCheckBox* VehicleCostCheckBox = nullptr;
    rz::PaintBox* FPaint = nullptr;
    QLabel *FFloorLabel = nullptr, *FCargoLabel = nullptr, *FMassLabel = nullptr, *FStrengthLabel = nullptr,
           *FLimitLabel = nullptr, *FCostLabel = nullptr;

private:
    void BuildControls();
    void FillTable();
    void FillComboBox();
    // A cell the user edited: a name, or a number above zero (anything else puts the old value back).
    void TableCellChanged(int row, int column);
    // The load of the selected vehicle and every result shown.
    void Recalculate();

    rz::LoadedPallet FPallet;
    double FPalletCost = 0;
    std::vector<rz::Vehicle> FVehicles;
    bool FFilling = false;  // the table and the combo box are being filled by code
    rz::FloorPlan FFloor;
    rz::VehicleLoad FLoad;
    std::optional<double> FTripPerLitre;
    std::optional<double> FPalletPerLitre;
};
