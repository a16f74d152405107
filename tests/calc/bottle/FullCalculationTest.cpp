/*
 * Runs FullCalculation and DiameterSearch on the default design and on designs with one or two
 * fields changed. It checks what each run shows, by control name, along with the step reached,
 * messages, errors and the parameters handed back. A fault must stop at a known CalculationStep,
 * with the controls before it shown and those after it empty. The search's minima are checked
 * against a plain scan of its own criteria.
 */
#include "bottle/FullCalculation.h"

#include <gtest/gtest.h>

#include "bottle/OptimalDiameterSearch.h"
#include "packing/PalletLoading.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

QString Shown(const FullCalculationResult& r, const char* control) { return r.ShownText(control); }

}  // namespace

TEST(FullCalculation, DefaultsGiveTheWorkedResults) {
    const FullCalculationResult r = FullCalculation(DesignParameters{});
    ASSERT_FALSE(r.error) << ErrorText(r.error).toStdString();
    EXPECT_EQ(r.reached, CalculationStep::LevelFound);
    EXPECT_TRUE(r.messages.empty());
    // 241 x 182 x 207 outer boxes on 1200 x 1000: 25 per layer, 7 layers in 1450 mm.
    EXPECT_EQ(r.model.state.BoxesPerPallet, 175);
    EXPECT_EQ(Shown(r, "UpDown3"), "7");
    EXPECT_EQ(Shown(r, "Edit45"), "235");
    EXPECT_EQ(Shown(r, "Edit46"), "176");
    EXPECT_EQ(Shown(r, "Edit47"), "201");
    EXPECT_EQ(Shown(r, "Label66"), "1.905 на 1 л.");
    EXPECT_EQ(Shown(r, "Label68"), "5.592");
    // Label68 is the total share rounded to three decimals.
    EXPECT_EQ(Shown(r, "Label68"), FormatDecimals(r.shares.total, 3));
    EXPECT_EQ(Shown(r, "Label5"), "0.29 л.");
    EXPECT_EQ(Shown(r, "Label100"), "250 г.");
    EXPECT_EQ(Shown(r, "Label109"), "525 кг.");
    // What a step shows is what the later steps read: the bottle mass in whole grams.
    EXPECT_EQ(r.parameters.bottleMass, Shown(r, "Edit40"));
    // The gross bottle mass is 250 plus the shown mass read back, not an unrounded mass.
    EXPECT_DOUBLE_EQ(r.masses.bottleGross, 250 + StrToFloat(Shown(r, "Edit40")));
}

TEST(FullCalculation, LayerCountGovernsAndShowsTheStackHeight) {
    DesignParameters p;
    // With stack mode 0 the layer count is entered, and the stack height is derived from it.
    p.stackMode = 0;
    const FullCalculationResult r = FullCalculation(p);
    EXPECT_EQ(Shown(r, "Edit29"), "1599");  // 7 x 207 + 150
    EXPECT_EQ(r.parameters.stackHeightWithPallet, "1599");
}

// A typed box stands in layers of its own height: the layer count shown, the stack height shown and
// the boxes on the pallet all count the same layers.
TEST(FullCalculation, TypedBoxHeightGovernsTheLayersShownAndCounted) {
    DesignParameters p;
    p.manualBoxSize = true;
    p.boxSize = {"235", "176", "250"};  // 256 mm outside
    const FullCalculationResult byHeight = FullCalculation(p);
    ASSERT_FALSE(byHeight.error);
    EXPECT_EQ(Shown(byHeight, "UpDown3"), "5");  // Trunc(1450 / 256), not the bottle's 7
    EXPECT_EQ(byHeight.pallet.layers, 5);
    // The boxes on the pallet use the layer count from the typed height: 25 per layer times 5.
    EXPECT_EQ(byHeight.model.state.BoxesPerPallet, 25 * 5);

    p.stackMode = 0;  // 7 layers entered
    const FullCalculationResult byLayers = FullCalculation(p);
    ASSERT_FALSE(byLayers.error);
    EXPECT_EQ(Shown(byLayers, "Edit29"), "1942");  // 7 x 256 + 150
    EXPECT_EQ(byLayers.pallet.layers, 7);
    EXPECT_EQ(byLayers.model.state.BoxesPerPallet, 25 * 7);
}

TEST(FullCalculation, DensestLayerClearedIsTheThreeBlockCountAndSetIsTheSolversCount) {
    DesignParameters p;
    p.palletWidth = "1200";  // 241 x 182 boxes: 29 a layer in three blocks, 30 in the densest layer
    const FullCalculationResult cleared = FullCalculation(p);
    ASSERT_FALSE(cleared.error);
    EXPECT_EQ(cleared.pallet.perLayer, 29);
    EXPECT_EQ(cleared.model.state.BoxesPerPallet, 29 * 7);

    // The set flag takes its per-layer count from SolveDensestLayer, so one more box per layer
    // lowers the pallet share.
    p.densestLayer = true;
    const FullCalculationResult set = FullCalculation(p);
    ASSERT_FALSE(set.error);
    EXPECT_EQ(set.pallet.perLayer, SolveDensestLayer(1200, 1200, 241, 182).perLayer);
    EXPECT_EQ(set.model.state.BoxesPerPallet, 30 * 7);
    EXPECT_LT(set.shares.pallet, cleared.shares.pallet);
    EXPECT_EQ(Shown(set, "Label109"), "630 кг.");  // the masses count the same boxes: 210 x 3 kg
}

TEST(FullCalculation, OneShotOptionsDeriveTheirPriceAndRunForwardNextTime) {
    DesignParameters p;
    // The given glass cost is applied once. The returned parameters clear the flag, keep the
    // derived price that Edit13 shows and show CheckBox3 unchecked. Running again from those
    // parameters shows 0.5 in Edit23.
    p.glassCostGiven = true;
    p.glassCost = "0.5";
    const FullCalculationResult first = FullCalculation(p);
    EXPECT_FALSE(first.parameters.glassCostGiven);
    EXPECT_EQ(first.parameters.glassPrice, Shown(first, "Edit13"));
    EXPECT_EQ(Shown(first, "CheckBox3"), "0");
    const FullCalculationResult again = FullCalculation(first.parameters);
    EXPECT_EQ(Shown(again, "Edit23"), "0.5");
}

// A fault stops the calculation: the steps before it are reached and show their results, none
// after it does.
TEST(FullCalculation, AFaultStopsAtItsStepWithEverythingBeforeItShown) {
    // Each case changes the defaults and gives the expected error text, the step reached, a
    // control that must still show a value and one that must stay empty. A null shownBefore means
    // nothing is shown before the fault.
    struct Case {
        const char* what;
        void (*change)(DesignParameters&);
        const char* error;
        CalculationStep reached;
        const char* shownBefore;  // the last control shown before the fault
        const char* notShown;     // the first control the fault keeps from being shown
    } cases[] = {
        {"bottle height", [](DesignParameters& p) { p.height = "abc"; }, "'abc' is not a valid floating point value",
         CalculationStep::None, nullptr, "UpDown3"},
        {"glass density with a given mass",
         [](DesignParameters& p) {
             p.bottleMassGiven = true;
             p.glassDensity = "0";
         },
         "Floating point division by zero", CalculationStep::StackSet, "UpDown3", "Edit12"},
        {"nominal volume zero", [](DesignParameters& p) { p.nominalVolume = "0"; }, "Floating point division by zero",
         CalculationStep::PalletCounted, "Edit36", "Label60"},
        {"board grammage", [](DesignParameters& p) { p.boardGrammage = "x"; }, "'x' is not a valid floating point value",
         CalculationStep::ProductMassesShown, "Label105", "Label103"},
        {"no cells along", [](DesignParameters& p) { p.cellsAlongLength = 0; }, "Floating point division by zero",
         CalculationStep::PalletCounted, "Edit36", "Label60"},
        {"pallet typed with two zeros too many",
         [](DesignParameters& p) {
             p.palletLength = "120000";
             p.palletWidth = "100000";
         },
         "Слишком много ящиков на поддоне: 1914241 (расчёт допускает не более 65535). "
         "Проверьте размеры поддона и ящика.",
         CalculationStep::LatticePriced, "Edit36", "Label60"},
    };
    for (const Case& c : cases) {
        DesignParameters p;
        c.change(p);
        const FullCalculationResult r = FullCalculation(p);
        ASSERT_TRUE(r.error) << c.what;
        EXPECT_EQ(ErrorText(r.error), QString::fromUtf8(c.error)) << c.what;
        EXPECT_EQ(r.reached, c.reached) << c.what;
        if (c.shownBefore) EXPECT_FALSE(Shown(r, c.shownBefore).isEmpty()) << c.what;
        EXPECT_TRUE(Shown(r, c.notShown).isEmpty()) << c.what;
        // This relies on CalculationStep values rising in step order: any stop before CostsShown
        // must leave the total share empty.
        if (c.reached < CalculationStep::CostsShown) EXPECT_TRUE(Shown(r, "Label68").isEmpty()) << c.what;
    }
}

TEST(FullCalculation, LatticeCostNotAboveTheWorkEndsWithTheMessage) {
    DesignParameters p;
    p.latticeCostGiven = true;
    p.latticeCost = "1.75";  // 0.25 x (4 + 3)
    const FullCalculationResult r = FullCalculation(p);
    EXPECT_FALSE(r.error);
    // A lattice cost not above the work is not an error. The run stops at LatticePriced with the
    // message, keeps the flag set and shows no total.
    EXPECT_TRUE(r.stoppedAtLatticeCost);
    EXPECT_EQ(r.messages, std::vector<QString>{LatticeBelowWorkMessage});
    EXPECT_EQ(r.reached, CalculationStep::LatticePriced);
    EXPECT_TRUE(r.parameters.latticeCostGiven);
    EXPECT_TRUE(Shown(r, "Label68").isEmpty());
}

TEST(FullCalculation, NominalVolumeAboveTheBottleKeepsEveryResult) {
    DesignParameters p;
    p.nominalVolume = "0.5";
    const FullCalculationResult r = FullCalculation(p);
    EXPECT_FALSE(r.error);
    // A nominal volume larger than the bottle only adds a message: the level does not fit, and the
    // volume and other results are still shown.
    EXPECT_FALSE(r.level.fits);
    EXPECT_EQ(r.messages, std::vector<QString>{NominalTooLargeMessage});
    EXPECT_EQ(Shown(r, "Label5"), "0.29 л.");
}

TEST(FullCalculation, TurnedOrientationFallsBackForRoundBottlesAndBestAngleLeavesTheDesignUnscaled) {
    DesignParameters round;
    round.orientation = 3;
    // Orientation 3 on a round bottle is handed back as 2.
    EXPECT_EQ(FullCalculation(round).parameters.orientation, 2);

    DesignParameters elliptic;
    elliptic.shapeIndex = 2;
    elliptic.compression = "1.3";
    elliptic.orientation = 3;
    elliptic.bestAngle = true;
    const FullCalculationResult r = FullCalculation(elliptic);
    ASSERT_FALSE(r.error);
    ASSERT_TRUE(r.bestAngle);
    EXPECT_FALSE(Shown(r, "Edit50").isEmpty());
    // With the best angle, the angle is shown, but the profile height and box height stay those of
    // the unscaled design.
    EXPECT_DOUBLE_EQ(r.model.profile.h, 200);
    EXPECT_EQ(Shown(r, "Edit47"), "201");
}

TEST(DiameterSearch, DefaultsFindTheCheapestScannedDiameter) {
    const DesignSearch run = DiameterSearch(DesignParameters{});
    ASSERT_FALSE(run.Error()) << ErrorText(run.Error()).toStdString();
    const DiameterSearchResult& s = run.search;
    EXPECT_EQ(s.reached, CalculationStep::SearchShown);
    ASSERT_EQ(s.factors.size(), 100u);
    ASSERT_EQ(s.criteria.size(), 100u);
    double best = s.criteria[0], bestX = s.factors[0];
    // Using <= makes the last of equal criteria win, so Best1 and X1 must match exactly what this
    // scan finds.
    for (size_t i = 1; i < s.criteria.size(); ++i)
        if (s.criteria[i] <= best) best = s.criteria[i], bestX = s.factors[i];
    EXPECT_EQ(s.minima.Best1, best);
    EXPECT_EQ(s.minima.X1, bestX);
    EXPECT_EQ(s.ShownText("Label81"), FormatDecimals(best, 3) + " у.е.");
    EXPECT_EQ(s.ShownText("Label58"), FormatDecimals(58 * bestX, 2));
    // The best factor evaluated again gives the criterion of the scan.
    EXPECT_EQ(s.ShownText("Label74"), FormatDecimals(best, 2));
    // The entered design is the calculation's own total.
    EXPECT_EQ(FormatDecimals(s.enteredCriterion, 3), run.calculation.ShownText("Label68"));
    EXPECT_FALSE(s.model.state.SearchActive);
}

TEST(DiameterSearch, FaultsStopAtTheirStep) {
    DesignParameters flat;  // nothing counted: every criterion is 0 and the graph has no scale
    // With nothing counted, all 100 criteria are evaluated before the zero scale fails, so the
    // search stops at SearchPrepared.
    flat.useGlass = flat.useBox = flat.useLattice = flat.usePallet = false;
    const DesignSearch flatRun = DiameterSearch(flat);
    EXPECT_EQ(flatRun.search.reached, CalculationStep::SearchPrepared);
    EXPECT_EQ(flatRun.search.criteria.size(), 100u);
    EXPECT_EQ(ErrorText(flatRun.Error()), "Floating point division by zero");

    DesignParameters empty;  // no factor scanned: the initial best factor prices no pallet
    // A minimum diameter of 70 leaves the scan empty. The minima are still shown, but pricing the
    // initial best factor divides by zero before Label74.
    empty.searchMinDiameter = "70";
    const DesignSearch emptyRun = DiameterSearch(empty);
    EXPECT_TRUE(emptyRun.search.factors.empty());
    EXPECT_EQ(emptyRun.search.reached, CalculationStep::MinimaShown);
    EXPECT_FALSE(emptyRun.search.ShownText("Label81").isEmpty());
    EXPECT_TRUE(emptyRun.search.ShownText("Label74").isEmpty());
    EXPECT_EQ(ErrorText(emptyRun.Error()), "Floating point division by zero");

    DesignParameters badRadius;  // read after the first evaluation
    // The radius is read only after the first evaluation, so exactly one criterion is recorded
    // before the conversion error.
    badRadius.minimaRadius = "abc";
    const DesignSearch radiusRun = DiameterSearch(badRadius);
    EXPECT_EQ(radiusRun.search.criteria.size(), 1u);
    EXPECT_EQ(ErrorText(radiusRun.Error()), "'abc' is not a valid floating point value");
}
