#include "bottle/VariantEvaluator.h"
#include "bottle/PackagingCosts.h"
#include "bottle/VolumeComparison.h"

#include <cmath>
#include <numbers>

#include "platform/CheckedMath.h"
#include "platform/Errors.h"

namespace rz {

EHeightNotFitted::EHeightNotFitted()
    : AppError(QStringLiteral("Высоту варианта не удаётся подобрать под объём бутылки: диаметры слишком малы.")) {}

void VariantEvaluator::ScaleHeights(const EnteredMeasures& entered, double kh) {
    for (int i = 0; i < 6; ++i) profile.H[i] = entered.H[i] * kh;
    profile.h = entered.h * kh;
}

double VariantEvaluator::VolumeAt(double kh, const EnteredMeasures& entered) {
    ScaleHeights(entered, kh);
    ++volumeCallCount;
    if (!sectionConstants_ || !ConstantsFit(*sectionConstants_, profile)) sectionConstants_ = ConstantsOf(profile);
    geometry = ComputeGeometry(profile, *sectionConstants_);
    return geometry.Volume;
}

void VariantEvaluator::CatchUpGeometry(const EnteredMeasures& entered, double kh) {
    const BottleProfile faulted = profile;
    ScaleHeights(entered, kh);
    geometry = ComputeGeometry(profile, *sectionConstants_);
    profile = faulted;
}

VariantEvaluation VariantEvaluator::ScaleVariant(double kk, const VariantSettings& settings) {
    const EnteredMeasures& entered = settings.entered;
    VariantEvaluation result;
    profile.h = entered.h;
    for (int i = 0; i < 6; ++i) profile.D[i] = entered.D[i] * (1 + kk);
    if (settings.fixBottom) profile.D[0] = entered.D[0];
    profile.Dmax = MaxDiameter(profile.D);

    const double target = state.TargetVolume;
    // For kk = 0 one pass with kh exactly 1; otherwise the height moves in steps of 0.001
    // (down for wider bottles, up for narrower ones) until the volume crosses the target.
    double kh = kk == 0 ? 1.0 : (kk < 0 ? 0.999 : 1.001);
    double volume = 0;
    // Steps whose side of the target is certain go by the quick comparison; the geometry is then
    // that of an earlier step until the next exact one.
    const VolumeSide goesOn = kk < 0 ? VolumeSide::Below : VolumeSide::Above;
    bool exactDone = false;
    bool geometryBehind = false;
    double lastKh = kh;
    try {
        for (;;) {
            if (kk != 0) {
                kh += kk < 0 ? 0.001 : -0.001;
                // Diameters so small that the glass takes the whole section never reach the target,
                // however tall the bottle: stop instead of climbing for ever.
                if (std::fabs(kh) > MaxHeightFactor) throw EHeightNotFitted();
                ScaleHeights(entered, kh);
            }
            result.stack = StackRule(settings.stackMode, settings.stackHeightWithPallet, settings.layerCount,
                                     entered.h * kh, state.Board);
            if (exactDone && CompareVolume(profile, *sectionConstants_, geometry, target) == goesOn) {
                ++volumeCallCount;
                geometryBehind = true;
                lastKh = kh;
                continue;
            }
            volume = VolumeAt(kh, entered);
            exactDone = true;
            geometryBehind = false;
            lastKh = kh;
            if (!((target < volume || kk < 0) && (volume < target || kk > 0))) break;
        }
    } catch (...) {
        // A fault leaves the geometry of the last step completed, as if every step had been exact.
        if (geometryBehind) CatchUpGeometry(entered, lastKh);
        throw;
    }
    state.StackHeight = result.stack.StackHeight;

    result.heightFactor = kh;
    result.finalHeightFactor = volume > target ? kh * Div(target, volume) : kh * Div(volume, target);
    ScaleHeights(entered, result.finalHeightFactor);
    return result;
}

void VariantEvaluator::PriceVariant(VariantEvaluation& result, const VariantSettings& settings) {
    ++evaluationCount;
    PackagingState& s = state;
    s.GlassCost = GlassCost(geometry.AreaTotal, profile.t, s.GlassPrice);
    s.BoxH = profile.h + 1;
    const double g = settings.sweepAngle ? s.TurnAngle : settings.fixedAngle;
    const BoxInnerSize size = CalcBoxInnerSize(s, settings.orientation, profile.k, profile.Dmax, s.BoxH, g);
    s.BoxL = size.L;
    s.BoxW = size.W;
    s.BlankArea = BlankArea(s, s.BoxL, s.BoxW, s.BoxH, s.Board);
    s.BoxCost = BoxCost(s.BlankArea, s.BoardPrice);
    s.LatticeArea = LatticeAreaOf(s, s.BoxL, s.BoxW);
    s.LatticeCost = LatticeCost(s.LatticeArea, s.LatticePrice, LatticeWorkCost(settings.workCostPerStrip, s.nL, s.nW));
    s.BoxesPerPallet = PalletCount(s, s.BoxL, s.BoxW, s.BoxH);
    PriceTransportByVehicle(settings.transport);
    result.criterion = Criterion(s);
}

void VariantEvaluator::PriceTransportByVehicle(const VehicleTransportSettings& transport) {
    state.VehiclePerLitre.reset();
    if (!transport.used) return;
    const double bottleMass = BottleMass(transport.glassDensity, profile.t, geometry.AreaTotal);
    const ProductMasses masses = ProductMassesOf(transport.productDensity, bottleMass, state);
    const double boxGross = BoxGrossMass(transport.latticeGrammage, transport.boardGrammage, masses, state);
    const LoadedPallet pallet = LoadedPalletOf(state, boxGross, transport.strength);
    state.VehiclePerLitre = TripCostPerLitre(transport.tripCost, LoadSettingsVehicle(transport, pallet, vehicleFloors));
}

VariantEvaluation VariantEvaluator::Evaluate(double kk, const VariantSettings& settings) {
    VariantEvaluation result = ScaleVariant(kk, settings);
    result.level = FillLevel(profile, geometry, state.NominalVolume);
    PriceVariant(result, settings);
    return result;
}

VariantEvaluation VariantEvaluator::EvaluateBestAngle(double kk, const VariantSettings& settings) {
    if (settings.orientation != Turned) return Evaluate(kk, settings);
    // The angle turns the bottles in their cells, not the bottle: the variant is built once and
    // priced at each angle.
    VariantEvaluation result = ScaleVariant(kk, settings);
    result.level = FillLevel(profile, geometry, state.NominalVolume);
    const double quarter = std::numbers::pi / 2;
    const double step = std::numbers::pi / 20;
    double best = 1000000;
    double bestAngle = 0;
    for (double angle = 0; angle <= quarter; angle += step) {
        state.TurnAngle = angle;
        PriceVariant(result, settings);
        if (result.criterion < best) {
            best = result.criterion;
            bestAngle = angle;
        }
    }
    state.TurnAngle = bestAngle;
    PriceVariant(result, settings);
    return result;
}

}  // namespace rz
