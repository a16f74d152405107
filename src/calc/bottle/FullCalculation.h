#pragma once
// The full calculation of a design exactly as entered: a parameter set in, every result out,
// with the texts the main window shows for them. It runs without a window and on any thread; the
// main window runs the same function and writes what each step shows as the step is reached.
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "bottle/DesignParameters.h"
#include "bottle/PackagingCosts.h"
#include "bottle/VariantEvaluator.h"

namespace rz {

// The steps that show something, in their order. A fault stops the calculation after the last
// step it completed; everything that step and those before it show stays shown.
enum class CalculationStep {
    None,
    Loaded,           // switches, shape, compression and box type read; the window draws the bottle
    StackSet,         // measures and prices read; the layer count or the stack height shown
    WallOrMassSet,    // the wall from a given bottle mass, or the bottle mass
    GlassCostSet,     // the glass cost, or the glass price from a given cost
    OrientationSet,   // the box orientation as the shape allows it
    BestAngleFound,   // the entered design evaluated at the best turning angle
    BoxSized,         // the best turning angle shown
    BoxPriced,        // the box cost, or the board price from a given cost
    LatticePriced,    // the lattice cost, or its prices from a given cost
    PalletCounted,    // boxes per pallet; the window draws the layer picture
    CostsShown,       // costs per litre, the box size, the total
    ProductMassesShown,
    PackMassesShown,
    VolumeShown,
    LevelFound,       // the fill level (the window draws its line) or the message
    // The optimal diameter search, after the full calculation.
    SearchPrepared,    // the factor range read
    Scanned,           // the first pass: every factor's criterion, the minima ranked
    EnteredEvaluated,  // the entered design's criterion, the graph's reference line
    FirstEvaluated,    // the graph's first point; the window draws the curve
    MinimaShown,       // the best minimum and its diameter
    SearchShown,       // the best factor evaluated again, every result shown
};

// A text a step shows in the control of that name: an edit's or label's text, a check box "1"/"0",
// a radio group's item index, an up-down's position.
struct ShownValue {
    CalculationStep step;
    const char* control;
    QString text;
};

// The last text shown in a control; empty when none.
QString LastShown(const std::vector<ShownValue>& shown, const char* control);

struct FullCalculationResult {
    DesignParameters parameters;  // the inputs as the calculation left them (one-shot options applied)
    VariantEvaluator model;       // the working state later variant evaluations start from
    CalculationStep reached = CalculationStep::None;
    std::exception_ptr error;     // what stopped the calculation; null when it ran to its end
    std::vector<QString> messages;  // the system's messages shown, source texts, in order
    bool stoppedAtLatticeCost = false;
    std::vector<ShownValue> shown;  // in the order the window writes them

    // The results as numbers, valid once their step is reached.
    BottleGeometry geometry;  // of the entered design
    double glassCost = 0, boxCost = 0, latticeCost = 0;
    std::optional<VariantEvaluation> bestAngle;
    CostShares shares;
    ProductMasses masses;
    double boxGrossMass = 0, palletNetMass = 0, palletGrossMass = 0;  // g
    PalletLoad pallet;  // boxes per layer, layers and boxes on the pallet
    FillLevelResult level;
    // The entered design's vehicle load, when its trip cost per litre replaced the pallet term.
    std::optional<VehicleLoad> vehicleLoad;

    bool Reached(CalculationStep step) const { return reached >= step; }
    // The text the calculation shows in a control, the last one written; empty when none.
    QString ShownText(const char* control) const { return LastShown(shown, control); }
};

// Called as each step is reached; the main window writes and draws there. An exception thrown by
// the observer stops the calculation like a fault of its own.
class CalculationObserver {
public:
    virtual ~CalculationObserver() = default;
    virtual void Reached(CalculationStep step, const FullCalculationResult& result) = 0;
    // The units of the shown values in the interface's language; the source texts without one.
    virtual QString Translated(const QString& text) const { return text; }
};

// Starts from `start`, the working state of the caller (a fresh one for a design on its own; the
// main window passes its own, whose turning angle and search flag carry over).
FullCalculationResult FullCalculation(const DesignParameters& parameters, VariantEvaluator start = {},
                                      CalculationObserver* observer = nullptr);

// The bottle's height, diameters and station heights as entered, converted in that order.
EnteredMeasures EnteredMeasuresOf(const DesignParameters& parameters);
// The variant settings the parameters give; the orientation switched as the shape allows it.
// `settled` is told the orientation in force as soon as it is known, before the lattice work cost
// is read, which is when the window shows it.
VariantSettings VariantSettingsOf(const DesignParameters& parameters, bool searchActive,
                                  const std::function<void(int orientation)>& settled = {});
// Orientation 3 falls back to 2 for round and rectangular bottles.
int EffectiveOrientation(const DesignParameters& parameters);

// The texts an evaluated variant shows: the glass cost (Label77) and the derived layer count.
std::vector<ShownValue> ShownForEvaluation(const VariantEvaluation& evaluation, const PackagingState& state,
                                           CalculationStep step);

// The text of an error as the source language has it.
QString ErrorText(const std::exception_ptr& error);

extern const QString NominalTooLargeMessage;
extern const QString LatticeBelowWorkMessage;

}  // namespace rz
