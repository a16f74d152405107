/*
 * Checks how VariantEvaluator scales a bottle's diameters by 1 + kk, fits a height factor until
 * the volume meets the target, and prices the variant. DefaultDesign sets the target to the
 * default geometry's own volume, so a factor of 0 needs no fitting. The central test runs a
 * reference fit, FitEveryStepExactly, that computes the full volume at every 0.001 step. It
 * demands that ScaleVariant reach the same factor, the same fault text and byte-identical geometry
 * across designs and scale factors. Counters on the evaluator bound how many volume computations
 * and evaluations the calls make.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bottle/VariantEvaluator.h"
#include "platform/Errors.h"

using namespace rz;

namespace {
// The working state of the default design as the full calculation leaves it.
VariantEvaluator DefaultDesign() {
    // Packaging fields are set to the values the full calculation leaves, and the target volume is
    // the entered profile's own, so kk = 0 is met at height factor 1.
    VariantEvaluator model;
    model.geometry = ComputeGeometry(model.profile);
    PackagingState& s = model.state;
    s.TargetVolume = model.geometry.Volume;
    s.nL = 4;
    s.nW = 3;
    s.PartitionL = s.PartitionT = 1;
    s.GapL = s.GapW = 5;
    s.LatticeHeight = 112.5;
    s.Board = 3;
    s.BoardPrice = 10;
    s.LatticePrice = 6;
    s.GlassPrice = 4000;
    s.PalletCost = 1000;
    s.PalletL = 1200;
    s.PalletW = 1000;
    s.NominalVolume = 0.25;
    return model;
}
}  // namespace

// With kk 0 no height step is taken, so one volume is computed and the entered heights 200 and 110
// stay.
TEST(VariantEvaluator, FactorOneIsTheEnteredDesignWithOneVolumeComputation) {
    VariantEvaluator model = DefaultDesign();
    const long before = model.volumeCallCount;
    const VariantEvaluation e = model.ScaleVariant(0, VariantSettings{});
    EXPECT_EQ(model.volumeCallCount - before, 1);
    EXPECT_EQ(e.heightFactor, 1.0);
    EXPECT_EQ(e.finalHeightFactor, 1.0);
    EXPECT_EQ(model.profile.h, 200.0);
    EXPECT_EQ(model.profile.H[4], 110.0);
}

// At kk 0.1 each diameter grows to 1.1 times, the volume at factor 1 exceeds the target, and the
// height shrinks until the volume falls to or below it; -0.1 goes the other way.
TEST(VariantEvaluator, WiderBottlesGetLowerAndNarrowerOnesTaller) {
    struct Case {
        double kk;
        bool lower;
    } cases[] = {{0.1, true}, {-0.1, false}};
    for (const Case& c : cases) {
        VariantEvaluator model = DefaultDesign();
        const double target = model.state.TargetVolume;
        const VariantEvaluation e = model.ScaleVariant(c.kk, VariantSettings{});
        EXPECT_DOUBLE_EQ(model.profile.D[0], 58 * (1 + c.kk));
        EXPECT_EQ(model.profile.D[5], 24 * (1 + c.kk));
        // The last trial volume has crossed the target by less than one 0.001 step of height.
        if (c.lower)
            EXPECT_LE(model.geometry.Volume, target);
        else
            EXPECT_GE(model.geometry.Volume, target);
        EXPECT_NEAR(model.geometry.Volume, target, target * 0.002);
        EXPECT_EQ(model.profile.h < 200, c.lower);
        // The profile height follows finalHeightFactor, which never exceeds heightFactor here.
        EXPECT_LE(e.finalHeightFactor, e.heightFactor);
        EXPECT_DOUBLE_EQ(model.profile.h, 200 * e.finalHeightFactor);
    }
}

// With fixBottom D[0] keeps its entered 58 while D[1] and Dmax scale by 1.2.
TEST(VariantEvaluator, FixedBottomKeepsD1) {
    VariantEvaluator model = DefaultDesign();
    VariantSettings settings;
    settings.fixBottom = true;
    model.ScaleVariant(0.2, settings);
    EXPECT_EQ(model.profile.D[0], 58);
    EXPECT_DOUBLE_EQ(model.profile.D[1], 58 * 1.2);
    EXPECT_DOUBLE_EQ(model.profile.Dmax, 58 * 1.2);
}

// An elliptic bottle refitted to its own volume; with sweeping off the search still makes 12
// evaluations and keeps the first angle, 0.
TEST(VariantEvaluator, BestAngleWithoutSweepingKeepsTheFirstAngle) {
    VariantEvaluator model = DefaultDesign();
    model.profile.Shape = ShapeElliptic;
    model.profile.k = 1.3;
    model.geometry = ComputeGeometry(model.profile);
    model.state.TargetVolume = model.geometry.Volume;
    VariantSettings settings;
    settings.orientation = Turned;
    settings.sweepAngle = false;  // the typed angle governs: all eleven angles price alike
    const long before = model.evaluationCount;
    model.EvaluateBestAngle(0, settings);
    EXPECT_EQ(model.evaluationCount - before, 12);
    EXPECT_EQ(model.state.TurnAngle, 0);
}

TEST(VariantEvaluator, AllSwitchesOffGiveZero) {
    VariantEvaluator model = DefaultDesign();
    PackagingState& s = model.state;
    s.UseGlass = s.UseBox = s.UseLattice = s.UsePallet = false;
    // With all four cost terms off the criterion is 0 for any variant.
    EXPECT_EQ(model.Evaluate(0.05, VariantSettings{}).criterion, 0);
}

TEST(VariantEvaluator, AVariantThatCannotReachTheVolumeStopsWithAMessage) {
    // Diameters of a fifth: the glass takes nearly every section, the height would have to grow
    // several hundred times.
    VariantEvaluator model = DefaultDesign();
    try {
        // At kk -0.8 the height factor climbs past MaxHeightFactor and the fit fails with this
        // message; the count check bounds the work to about 100000 volume computations.
        model.ScaleVariant(-0.8, VariantSettings{});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), "Высоту варианта не удаётся подобрать под объём бутылки: диаметры слишком малы.");
    }
    EXPECT_LT(model.volumeCallCount, 100 * 1000 + 10);
}

namespace {

// The height fitting computing every step in full: the quick comparison must change nothing of it.
struct Fitted {
    // One fit's outcome: whether it faulted and with what text, the factor reached, and the
    // profile and geometry the model was left with.
    bool faulted = false;
    QString fault;
    double kh = 0;
    BottleProfile profile;
    BottleGeometry geometry;
};

// The model is taken by value so the caller's copy is untouched; diameters scale from the entered
// measures, not from the current profile.
Fitted FitEveryStepExactly(VariantEvaluator model, double kk, const VariantSettings& settings) {
    const EnteredMeasures& e = settings.entered;
    for (int i = 0; i < 6; ++i) model.profile.D[i] = e.D[i] * (1 + kk);
    model.profile.Dmax = MaxDiameter(model.profile.D);
    const double target = model.state.TargetVolume;
    Fitted f;
    // One step off 1 so that the first increment inside the loop brings the first trial to 1, up
    // to rounding.
    double kh = kk == 0 ? 1.0 : (kk < 0 ? 0.999 : 1.001);
    try {
        double volume = 0;
        do {
            if (kk != 0) {
                kh += kk < 0 ? 0.001 : -0.001;
                // Beyond MaxHeightFactor in magnitude EHeightNotFitted is thrown, caught below as
                // an AppError and recorded as the fault.
                if (std::fabs(kh) > MaxHeightFactor) throw EHeightNotFitted();
            }
            // StackRule runs at each trial height, so a stacking error stops the fit at that step.
            StackRule(settings.stackMode, settings.stackHeightWithPallet, settings.layerCount, e.h * kh,
                      model.state.Board);
            volume = model.VolumeAt(kh, e);
        } while ((target < volume || kk < 0) && (volume < target || kk > 0));
        f.kh = kh;
    } catch (const AppError& error) {
        f.faulted = true;
        f.fault = error.text();
    }
    f.profile = model.profile;
    f.geometry = model.geometry;
    return f;
}

// Byte comparison, stricter than ==: 0 and -0 differ, so every field must come out of the same
// computation.
bool SameBits(const BottleGeometry& a, const BottleGeometry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(VariantEvaluator, FittingTheHeightGivesWhatEveryStepComputedInFullGives) {
    struct Design {
        const char* what;
        void (*change)(BottleProfile&, EnteredMeasures&);
    } designs[] = {
        {"defaults", [](BottleProfile&, EnteredMeasures&) {}},
        {"elliptic", [](BottleProfile& p, EnteredMeasures&) { p.Shape = ShapeElliptic, p.k = 1.3; }},
        {"rectangular", [](BottleProfile& p, EnteredMeasures&) { p.Shape = ShapeRectangular, p.k = 1.2; }},
        {"flat, flat bottom", [](BottleProfile& p, EnteredMeasures&) { p.Shape = ShapeFlat, p.k = 1.5, p.hb = 0; }},
        {"thick wall", [](BottleProfile& p, EnteredMeasures&) { p.t = 6; }},
        // The shoulder passes from one arc branch to the other while the height changes.
        {"shoulder at the branch", [](BottleProfile& p, EnteredMeasures& e) { p.H[5] = e.H[5] = 127; }},
        {"low shoulder", [](BottleProfile& p, EnteredMeasures& e) { p.H[5] = e.H[5] = 112; }},
        {"widening neck", [](BottleProfile& p, EnteredMeasures& e) { p.D[5] = e.D[5] = 64; }},
    };
    // From -0.8, which fails on the default design, through steps of a thousandth around 0, to 2.
    const double factors[] = {-0.8, -0.3, -0.14, -0.05, -0.001, 0, 0.001, 0.03, 0.12, 0.4, 2};
    for (const Design& d : designs) {
        VariantEvaluator model = DefaultDesign();
        VariantSettings settings;
        d.change(model.profile, settings.entered);
        try {
            model.geometry = ComputeGeometry(model.profile);
        } catch (const AppError&) {
            ADD_FAILURE() << d.what;
            continue;
        }
        // Each design's target is its own volume, so for kk 0 both fits end at factor 1.
        model.state.TargetVolume = model.geometry.Volume;
        for (double kk : factors) {
            const Fitted expected = FitEveryStepExactly(model, kk, settings);
            // Each factor starts from a fresh copy of the design's model, so nothing from an
            // earlier fit carries over.
            VariantEvaluator fitted = model;
            Fitted got;
            try {
                got.kh = fitted.ScaleVariant(kk, settings).heightFactor;
            } catch (const AppError& error) {
                got.faulted = true;
                got.fault = error.text();
            }
            SCOPED_TRACE(testing::Message() << d.what << ", kk " << kk);
            EXPECT_EQ(got.faulted, expected.faulted);
            EXPECT_EQ(got.fault, expected.fault);
            // Geometry must match byte for byte whether or not the fit faulted.
            EXPECT_TRUE(SameBits(fitted.geometry, expected.geometry));
            if (!expected.faulted) {
                EXPECT_EQ(got.kh, expected.kh);
            } else {
                // A fault leaves the heights of the step it stopped at.
                EXPECT_EQ(fitted.profile.H, expected.profile.H);
                EXPECT_EQ(fitted.profile.h, expected.profile.h);
            }
        }
    }
}
