#pragma once
// One evaluation of a scaled variant of the entered bottle: diameters scaled by one factor,
// heights fitted so that the variant keeps the entered volume, then box, lattice, pallet and
// the criterion. Pure: the window reads the controls into VariantSettings and applies the
// returned effects (labels, layer count, picture, message).
#include <array>
#include <cstdint>
#include <optional>

#include "bottle/BottleGeometry.h"
#include "bottle/PackagingModel.h"
#include "bottle/VehicleTransport.h"
#include "platform/Errors.h"

namespace rz {

// A variant a hundred times taller (or lower) than the entered bottle is no bottle: the height
// fitting gives up there.
constexpr double MaxHeightFactor = 100;

// The height of a variant cannot be fitted to the volume. Its text is the source-language
// message; the window shows it in the language in force.
class EHeightNotFitted : public AppError {
public:
    EHeightNotFitted();
};

// The bottle's measures as typed in the edits.
struct EnteredMeasures {
    double h = 200;
    std::array<double, 6> H{0, 50, 70, 90, 110, 160};
    std::array<double, 6> D{58, 58, 58, 58, 58, 24};
};

struct VariantSettings {
    EnteredMeasures entered;
    bool fixBottom = false;  // D1 keeps its entered value
    int stackMode = 1;       // 0 layers govern, 1 stack height governs
    double stackHeightWithPallet = 1600;
    int layerCount = 7;
    int orientation = AlongLength;   // already switched from 3 to 2 where the shape asks
    double fixedAngle = 0;           // the typed angle in radians, used unless the angle is swept
    bool sweepAngle = false;         // the search runs or the best angle is asked for
    double workCostPerStrip = 0.25;  // die-cutting and assembly of one lattice strip
    VehicleTransportSettings transport;  // the trip's cost per litre in place of the pallet term, when used
};

struct VariantEvaluation {
    double criterion = 0;
    double heightFactor = 1;       // kh of the last volume computation
    double finalHeightFactor = 1;  // kh' the heights were rescaled by
    FillLevelResult level;
    StackResult stack;
};

// The working state of the calculations: the bottle profile and geometry of the last computation
// and the packaging state, as the full calculation left them and each evaluation rewrites them.
class VariantEvaluator {
public:
    BottleProfile profile;
    BottleGeometry geometry;
    PackagingState state;
    // Work done so far, for the benchmarks.
    long evaluationCount = 0;
    long volumeCallCount = 0;
    // The vehicle floor of the design's pallet, planned once for all the variants.
    VehicleFloorCache vehicleFloors;

    // Builds the variant with diameters x (1 + kk) and heights fitted to the target volume.
    // Raises EHeightNotFitted when the height would have to grow beyond MaxHeightFactor.
    VariantEvaluation ScaleVariant(double kk, const VariantSettings& settings);
    // Box, lattice, pallet and criterion of the variant built last, at the current turning angle.
    void PriceVariant(VariantEvaluation& result, const VariantSettings& settings);
    // The criterion of the variant at the current turning angle.
    VariantEvaluation Evaluate(double kk, const VariantSettings& settings);
    // With orientation 3: the criterion at the best of eleven angles from 0 to 90 degrees,
    // which becomes the turning angle; otherwise Evaluate. The angle does not change the
    // bottle, so the returned fill level is that of every evaluation made.
    VariantEvaluation EvaluateBestAngle(double kk, const VariantSettings& settings);

    // Inner volume with the entered heights scaled by kh and the working diameters.
    double VolumeAt(double kh, const EnteredMeasures& entered);

private:
    // The trip's cost per litre of the variant priced last, when the settings use it.
    void PriceTransportByVehicle(const VehicleTransportSettings& transport);
    void ScaleHeights(const EnteredMeasures& entered, double kh);
    // The geometry at kh, the profile left as it is.
    void CatchUpGeometry(const EnteredMeasures& entered, double kh);

    std::optional<SectionConstants> sectionConstants_;
};

}  // namespace rz
