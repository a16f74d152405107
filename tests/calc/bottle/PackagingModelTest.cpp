/*
 * Checks the packaging arithmetic of a bottle design. It covers the box blank area for each
 * coefficient set and the inner box size for turned, straight and best-of-two cell orientations.
 * It also covers the stacking rule by height or by layers, pallet counts with their range errors,
 * the densest-layer option and the per-litre criterion. Most tests start from Cells, whose 1200 x
 * 1000 pallet, 1450 mm stack and 3 mm board keep the expected numbers traceable by hand, such as
 * 25 boxes a layer times 7 layers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bottle/PackagingModel.h"
#include "packing/BoxCountLimits.h"
#include "packing/PalletLoading.h"
#include "platform/Errors.h"

using namespace rz;

namespace {
// A state with nL x nW cells, 1 mm partitions both ways, 3 mm board, a 1200 x 1000 pallet and a
// 1450 mm stack; every other field keeps its default.
PackagingState Cells(int nL, int nW) {
    PackagingState s;
    s.nL = static_cast<std::uint16_t>(nL);
    s.nW = static_cast<std::uint16_t>(nW);
    s.PartitionL = s.PartitionT = 1;
    s.Board = 3;
    s.PalletL = 1200;
    s.PalletW = 1000;
    s.StackHeight = 1450;
    return s;
}
}  // namespace

TEST(PackagingModel, BlankOfTheEightPanelWrapAround) {
    PackagingState s;
    s.Blank = SetBoxBlankCoefficients(2);
    // Coefficient set 2 gives a fixed 1063 x 820 blank whatever the box size.
    EXPECT_DOUBLE_EQ(BlankArea(s, 300, 200, 201, 3), 1063.0 * 820);
    s.Blank = SetBoxBlankCoefficients(7);  // any other index is the 0201 box
    // Traced with board 3: (2L + 2W + 4 x board + 45) by (W + H + 2 x board).
    EXPECT_DOUBLE_EQ(BlankArea(s, 300, 200, 201, 3), (600 + 400 + 12 + 45.0) * (200 + 201 + 6));
    s.Blank = SetBoxBlankCoefficients(1);
    // Set 1 keeps that length but takes the height twice and the board four times across: W + 2H +
    // 4 x board.
    EXPECT_DOUBLE_EQ(BlankArea(s, 300, 200, 201, 3), (600 + 400 + 12 + 45.0) * (200 + 402 + 12));
}

TEST(PackagingModel, TurnedEllipseCell) {
    PackagingState s = Cells(1, 1);
    // With one cell and no partitions the size is the bounding box of a 65 x 50 ellipse (50 x 1.3)
    // turned by the angle: at 30 degrees sqrt(32.5² x 0.75 + 25² x 0.25) = 30.80 gives L = 61.59,
    // and W = 54.14 likewise; 0 and a quarter turn give the axes as they are or swapped.
    const BoxInnerSize size = CalcBoxInnerSize(s, Turned, 1.3, 50, 201, std::numbers::pi / 6);
    EXPECT_NEAR(size.L, 61.59, 0.005);
    EXPECT_NEAR(size.W, 54.14, 0.005);
    const BoxInnerSize zero = CalcBoxInnerSize(s, Turned, 1.3, 50, 201, 0);
    EXPECT_DOUBLE_EQ(zero.L, 65);
    EXPECT_DOUBLE_EQ(zero.W, 50);
    const BoxInnerSize quarter = CalcBoxInnerSize(s, Turned, 1.3, 50, 201, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(quarter.L, 50);
    EXPECT_DOUBLE_EQ(quarter.W, 65);
}

TEST(PackagingModel, OrthogonalSizesCountCellsAndPartitions) {
    PackagingState s = Cells(4, 3);
    // Along the length each cell is 58 x 1.5 = 87 long and 58 wide, and nL - 1 and nW - 1
    // partitions of 1 mm lie between cells; across the width the two cell sides swap.
    const BoxInnerSize along = CalcBoxInnerSize(s, AlongLength, 1.5, 58, 201, 0);
    EXPECT_DOUBLE_EQ(along.L, 4 * 87 + 3);
    EXPECT_DOUBLE_EQ(along.W, 3 * 58 + 2);
    const BoxInnerSize across = CalcBoxInnerSize(s, AlongWidth, 1.5, 58, 201, 0);
    EXPECT_DOUBLE_EQ(across.L, 4 * 58 + 3);
    EXPECT_DOUBLE_EQ(across.W, 3 * 87 + 2);
}

TEST(PackagingModel, BestOrthogonalTakesTheLessMaterialPerBox) {
    PackagingState s = Cells(4, 3);
    s.LatticeHeight = 112.5;
    s.GapL = s.GapW = 5;
    const BoxInnerSize a = CalcBoxInnerSize(s, AlongLength, 1.5, 58, 201, 0);
    const BoxInnerSize b = CalcBoxInnerSize(s, AlongWidth, 1.5, 58, 201, 0);
    // The expected pick is recomputed here: blank area plus lattice area, divided by the pallet
    // count, and with <= an equal ratio goes to the width-wise size b.
    const double na = PalletCount(s, a.L, a.W, 201), nb = PalletCount(s, b.L, b.W, 201);
    const double ma = BlankArea(s, a.L, a.W, 201, 3) + LatticeAreaOf(s, a.L, a.W);
    const double mb = BlankArea(s, b.L, b.W, 201, 3) + LatticeAreaOf(s, b.L, b.W);
    const BoxInnerSize best = CalcBoxInnerSize(s, BestOrthogonal, 1.5, 58, 201, 0);
    EXPECT_DOUBLE_EQ(best.L, mb / nb <= ma / na ? b.L : a.L);
    // For round bottles both orientations are equal: the tie goes to the second.
    const BoxInnerSize tie = CalcBoxInnerSize(s, BestOrthogonal, 1.0, 58, 201, 0);
    EXPECT_DOUBLE_EQ(tie.L, 4 * 58 + 3);
    // Nothing fits either way: the second one unless only the first fits.
    s.PalletL = s.PalletW = 100;
    // On a 100 x 100 pallet neither size fits, and the result is the width-wise size b.
    const BoxInnerSize none = CalcBoxInnerSize(s, BestOrthogonal, 1.5, 58, 201, 0);
    EXPECT_DOUBLE_EQ(none.L, b.L);
}

TEST(PackagingModel, RoundAndRectangularBottlesAreNotTurned) {
    // Turned falls back to straight placement for shape indices 0 and 1 only; BestOrthogonal is
    // not reported as falling back even for index 0.
    EXPECT_TRUE(OrientationFallsBackToOrthogonal(Turned, 0));
    EXPECT_TRUE(OrientationFallsBackToOrthogonal(Turned, 1));
    EXPECT_FALSE(OrientationFallsBackToOrthogonal(Turned, 2));
    EXPECT_FALSE(OrientationFallsBackToOrthogonal(BestOrthogonal, 0));
}

TEST(PackagingModel, StackRuleByHeightOrByLayers) {
    // Mode 1 takes 1600 with the pallet less the pallet's own 150 mm, 1450, and derives layers
    // from a 207 mm box (200 + 1 + 2 x 3): 1450 / 207 = 7.004, truncated to 7.
    const StackResult byHeight = StackRule(1, 1600, 0, 200, 3);
    EXPECT_DOUBLE_EQ(byHeight.StackHeight, 1450);
    EXPECT_TRUE(byHeight.layersDerived);
    EXPECT_EQ(byHeight.layers, 7);  // Trunc(1450 / 207)
    // Mode 0 with 7 given layers: 7 x 207 = 1449 mm, plus the pallet's own height 1599, and the
    // layers are marked as given.
    const StackResult byLayers = StackRule(0, 0, 7, 200, 3);
    EXPECT_DOUBLE_EQ(byLayers.StackHeight + PalletOwnHeight, 1599);
    EXPECT_FALSE(byLayers.layersDerived);
}

TEST(PackagingModel, CriterionAddsTheSwitchedTermsPerLitre) {
    PackagingState s = Cells(4, 3);
    s.NominalVolume = 0.5;
    s.BoxesPerPallet = 100;
    s.PalletCost = 1200;
    s.BoxCost = 6;
    s.LatticeCost = 3;
    s.GlassCost = 0.5;
    // 12 bottles of 0.5 l make 6 l a box and 600 l a pallet: pallet 1200 / 600 = 2, box 6 / 6 = 1,
    // lattice 3 / 6 = 0.5, glass 0.5 / 0.5 = 1, 4.5 in all.
    EXPECT_DOUBLE_EQ(Criterion(s), 1200 / (100 * 12 * 0.5) + 6 / 6.0 + 3 / 6.0 + 1.0);
    s.UseGlass = s.UseBox = s.UseLattice = s.UsePallet = false;
    EXPECT_EQ(Criterion(s), 0);
    s.BoxesPerPallet = 0;  // no box fits: the pallet term divides by zero even when switched off
    EXPECT_THROW(Criterion(s), EZeroDivide);
}

TEST(PackagingModel, PalletCountBeyondSixteenBitsOrBelowZeroStopsWithTheCount) {
    PackagingState s = Cells(4, 3);
    s.PalletL = 120000;  // typed with two zeros too many
    s.PalletW = 100000;
    try {
        // The error carries which count overflowed, its value above the 16-bit range, and a
        // message that starts with that value.
        PalletCount(s, 235, 176, 201);
        FAIL() << "no error";
    } catch (const EBoxCountOutOfRange& e) {
        EXPECT_EQ(e.count(), EBoxCountOutOfRange::Count::BoxesOnPallet);
        EXPECT_GT(e.value(), 65535);
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Слишком много ящиков на поддоне: %1 ").arg(e.value())));
    }
    s = Cells(4, 3);
    // A negative stack height gives a negative layer count, which fails with the same error type
    // as an overflow.
    s.StackHeight = -1150;  // a stack height of -1000 mm with the pallet: -5 layers
    EXPECT_THROW(PalletCount(s, 235, 176, 201), EBoxCountOutOfRange);
    s = Cells(4, 3);
    // Outer boxes of 241 x 182 x 207: 25 a layer in 7 layers.
    EXPECT_EQ(PalletCount(s, 235, 176, 201), 175);
}

TEST(PackagingModel, PalletLoadTellsTheLayerAndTheLayersOfTheCount) {
    const PackagingState s = Cells(4, 3);
    // PalletLoadOf splits the PalletCount total into boxes per layer and layers.
    const PalletLoad load = PalletLoadOf(s, 235, 176, 201);
    EXPECT_EQ(load.perLayer, 25);
    EXPECT_EQ(load.layers, 7);
    EXPECT_EQ(load.total, 175);
}

TEST(PackagingModel, TypedBoxIsStackedByItsOwnHeight) {
    // A box 250 mm high inside, 256 outside: 5 layers in 1450 mm, or 7 layers standing 1792 mm.
    const StackResult byHeight = StackRuleForBox(1, 1600, 0, 250, 3);
    EXPECT_EQ(byHeight.layers, 5);
    EXPECT_DOUBLE_EQ(StackRuleForBox(0, 0, 7, 250, 3).StackHeight, 1792);
    // The bottle's stack is that of a box one millimetre taller than the bottle.
    EXPECT_EQ(StackRule(1, 1600, 0, 200, 3).layers, StackRuleForBox(1, 1600, 0, 201, 3).layers);
}

TEST(PackagingModel, DensestLayerCountsWhereTheThreeBlocksFallShort) {
    // 241 x 182 outer boxes on a 1200 x 1200 pallet: 29 in three blocks, 30 in the densest layer.
    PackagingState s = Cells(4, 3);
    s.PalletW = 1200;
    // On a 1200 x 1200 pallet the three-block layout takes 29; with DensestLayer set the layer
    // comes from SolveDensestLayer on the outer size, 30, and the count follows as 30 x 7.
    EXPECT_EQ(PalletLoadOf(s, 235, 176, 201).perLayer, 29);
    s.DensestLayer = true;
    const PalletLoad load = PalletLoadOf(s, 235, 176, 201);
    EXPECT_EQ(load.perLayer, SolveDensestLayer(1200, 1200, 241, 182).perLayer);
    EXPECT_EQ(load.perLayer, 30);
    EXPECT_EQ(PalletCount(s, 235, 176, 201), 30 * 7);
}
