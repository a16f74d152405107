#pragma once
// The inputs of a design as the main window holds them: texts of the edits (converted when a
// calculation reads them, so a bad text stops it where the window would stop), check boxes, radio
// group items and up-down positions. Every field keeps the name of the control that shows it, the
// key of request files and of bottle.ini.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "packing/Vehicle.h"

namespace rz {

struct DesignParameters {
    // Bottle
    QString height = "200";                                                  // Edit1
    std::array<QString, 6> diameters{"58", "58", "58", "58", "58", "24"};    // Edit3 Edit5 Edit7 Edit9 Edit31 Edit33
    std::array<QString, 6> stationHeights{"0", "50", "70", "90", "110", "160"};  // Edit4 Edit6 Edit8 Edit10 Edit32 Edit34
    QString pushUp = "7";                // Edit11
    QString wall = "3";                  // Edit12
    QString nominalVolume = "0.25";      // Edit26
    QString compression = "1";           // Edit48, length / width of the sections
    bool fixBottom = false;              // CheckBox1
    bool roundWrittenBack = true;        // CheckBox12
    int shapeIndex = 0;                  // RadioGroup4
    int viewIndex = 0;                   // RadioGroup6
    // Glass
    bool useGlass = true;                // CheckBox8
    QString glassPrice = "4000";         // Edit13
    bool glassCostGiven = false;         // CheckBox3
    QString glassCost = "0.5";           // Edit23
    bool bottleMassGiven = false;        // CheckBox6
    QString bottleMass = "30";           // Edit40
    QString glassDensity = "200";        // Edit41
    QString productDensity = "1000";     // Edit42
    // Box
    bool useBox = true;                  // CheckBox9
    QString boardPrice = "10";           // Edit17
    QString boardThickness = "3";        // Edit16
    QString boardGrammage = "420";       // Edit43
    bool boxCostGiven = false;           // CheckBox4
    QString boxCost = "3";               // Edit35
    int boxType = 0;                     // RadioGroup1
    std::array<QString, 3> boxSize{"0", "0", "0"};  // Edit45 Edit46 Edit47, inner L W H
    bool manualBoxSize = false;          // the box size typed by the user (no control of its own)
    int orientation = 0;                 // RadioGroup5
    QString turnAngle = "0";             // Edit50, degrees
    int turnAnglePosition = 0;           // UpDown4
    bool bestAngle = false;              // CheckBox13
    // Lattice
    bool useLattice = true;              // CheckBox10
    int cellsAlongLength = 4;            // UpDown1
    int cellsAlongWidth = 3;             // UpDown2
    QString gapLength = "5";             // Edit21
    QString gapWidth = "5";              // Edit22
    QString partitionLongitudinal = "1"; // Edit14
    QString partitionTransverse = "1";   // Edit49
    int latticeHeightMode = 0;           // RadioGroup7
    QString latticeHeight = "100";       // Edit51
    QString cardboardPricePerKg = "50";  // Edit37
    QString latticePricePerM2 = "5";     // Edit15
    QString latticeGrammage = "120";     // Edit38
    bool latticeCostGiven = false;       // CheckBox5
    QString latticeCost = "1";           // Edit36
    QString workCostPerStrip = "0.25";   // Edit39
    int latticePriceMode = 0;            // RadioGroup2
    // Pallet
    bool usePallet = true;               // CheckBox11
    QString palletCost = "1000";         // Edit18
    QString palletLength = "1200";       // Edit27
    QString palletWidth = "1000";        // Edit28
    QString stackHeightWithPallet = "1600";  // Edit29
    int layerCount = 7;                  // UpDown3
    int stackMode = 1;                   // RadioGroup3
    bool interlock = false;              // CheckBox7
    bool layerPicture = false;           // CheckBox2
    // Search
    QString searchMinDiameter = "50";    // Edit24
    QString searchMaxDiameter = "65";    // Edit25
    QString minimaRadius = "0.05";       // Edit44
    QString factor = "1";                // Edit2
    // Pallet, appended
    bool densestLayer = false;           // DensestLayerCheckBox: boxes per layer from the densest layer
    // The texts of the edits bound to UpDown1, UpDown2 and UpDown3 (Edit19, Edit20, Edit30) where
    // they differ from the position's number: a typed text that is no whole number in range leaves
    // the last valid position in force, and bottle.ini keeps the text as it stands.
    std::array<std::optional<QString>, 3> positionTexts;
    // Transport by vehicle, entered in the vehicle loading window
    int vehicleIndex = 0;                 // VehicleComboBox, a row of the vehicle table
    QString tripCost = "30000";           // TripCostEdit, cost of one trip
    bool vehicleCostInCriterion = false;  // VehicleCostCheckBox: the trip's cost per litre replaces the pallet term
    std::vector<Vehicle> vehicles = DefaultVehicles();  // the vehicle table of settings.ini (no control)
};

// One field of the parameter set and the control it belongs to.
struct DesignParameterField {
    enum Kind { Text, Flag, Item, Position };
    const char* control;
    Kind kind;
    QString* (*text)(DesignParameters&) = nullptr;
    bool* (*flag)(DesignParameters&) = nullptr;
    int* (*number)(DesignParameters&) = nullptr;  // item index or up-down position
    int minimum = 0, maximum = 0;                 // range of an up-down position, or of an item index (-1: none)
};

// Every field, in the order of the controls on the window's tabs.
const std::vector<DesignParameterField>& DesignParameterFields();
// The field of a control (compared without case); null for a control that is no input.
const DesignParameterField* FindDesignParameterField(const QString& control);

// The controls of the six profile diameters and of the six station heights, bottom first.
extern const std::array<const char*, 6> DiameterControls;
extern const std::array<const char*, 6> StationHeightControls;
// The up-downs that have an edit of their own, and those edits, in the order of positionTexts.
extern const std::array<const char*, 3> PositionControls;
extern const std::array<const char*, 3> PositionEditControls;

// Copies the value of one field from one set to another.
void CopyFieldValue(const DesignParameterField& field, const DesignParameters& from, DesignParameters& to);

// Up-down positions as their control keeps them: clamped to the range.
int ClampedPosition(const DesignParameterField& field, int position);
// Sets the input a calculation writes into a control (check boxes "1"/"0", item indexes and
// positions as numbers) and returns the text the control then shows; other controls are outputs
// and change nothing.
QString SetShownValue(DesignParameters& parameters, const char* control, const QString& text);
// The text the edit of up-down i (0 to 2, as PositionControls) shows.
QString PositionEditText(const DesignParameters& parameters, int i);
// Text typed into the edit of up-down i: the position follows when the text is a whole number in
// range, otherwise the last valid position stays.
void SetPositionEditText(DesignParameters& parameters, int i, const QString& text);

}  // namespace rz
