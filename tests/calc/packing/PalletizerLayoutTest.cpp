// The palletizer's choice of pallet orientation, its counts and the placements of one layer.
#include <gtest/gtest.h>

#include <limits>

#include "packing/BoxCountLimits.h"
#include "packing/PalletizerLayout.h"

using namespace rz;

namespace {

void ExpectBox(const TBoxPlacement& box, double x, double y, double w, double h) {
    EXPECT_EQ(box.X, x);
    EXPECT_EQ(box.Y, y);
    EXPECT_EQ(box.W, w);
    EXPECT_EQ(box.H, h);
}

// No two boxes overlap and every box lies on the pallet.
void ExpectSoundLayer(const PalletLayout& layout) {
    const auto& boxes = layout.placements;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].X, 0);
        EXPECT_GE(boxes[i].Y, 0);
        EXPECT_LE(boxes[i].X + boxes[i].W, layout.renderPalletLength + 1e-9) << i;
        EXPECT_LE(boxes[i].Y + boxes[i].H, layout.renderPalletWidth + 1e-9) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const bool apart = boxes[i].X + boxes[i].W <= boxes[j].X || boxes[j].X + boxes[j].W <= boxes[i].X ||
                               boxes[i].Y + boxes[i].H <= boxes[j].Y || boxes[j].Y + boxes[j].H <= boxes[i].Y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

}  // namespace

TEST(PalletizerLayout, WorkedExampleTwoLengthwiseRowsThenOneCrosswiseRow) {
    // 1450 mm above a 150 mm pallet; the swapped pallet holds only 9 a layer.
    const PalletLayout layout = LayOutPallet(1200, 1000, UsableHeight(1600, 150), 400, 300, 300);
    EXPECT_EQ(layout.renderPalletLength, 1200);
    EXPECT_EQ(layout.renderPalletWidth, 1000);
    EXPECT_EQ(layout.opt, 2);
    EXPECT_EQ(layout.perLayer, 10);
    EXPECT_EQ(layout.layers, 4);
    EXPECT_EQ(layout.total, 40);
    ASSERT_EQ(layout.placements.size(), 10u);
    ExpectBox(layout.placements[0], 0, 0, 400, 300);
    ExpectBox(layout.placements[1], 400, 0, 400, 300);
    ExpectBox(layout.placements[2], 800, 0, 400, 300);
    ExpectBox(layout.placements[3], 0, 300, 400, 300);
    ExpectBox(layout.placements[4], 400, 300, 400, 300);
    ExpectBox(layout.placements[5], 800, 300, 400, 300);
    ExpectBox(layout.placements[6], 0, 600, 300, 400);
    ExpectBox(layout.placements[7], 300, 600, 300, 400);
    ExpectBox(layout.placements[8], 600, 600, 300, 400);
    ExpectBox(layout.placements[9], 900, 600, 300, 400);
    EXPECT_EQ(layout.lengthwiseCount, 6);
}

TEST(PalletizerLayout, OrientationTurnsOnlyForStrictlyMoreBoxes) {
    struct Case {
        const char* name;
        double L, W, a, b;
        double renderL, renderW;
        int perLayer;
    };
    const Case cases[] = {
        // 9 as passed, 10 turned: the plan shows the pallet with its width running across.
        {"TurnedHoldsMore", 1000, 1200, 400, 300, 1200, 1000, 10},
        // 8 either way (1200 x 800 with no lengthwise rows, 800 x 1200 with four): as passed.
        {"TieKeepsThePalletAsPassed", 800, 1200, 400, 300, 800, 1200, 8},
        {"SquareBoxesTie", 1200, 800, 400, 400, 1200, 800, 6},
        {"AsPassedHoldsMore", 1200, 1000, 400, 300, 1200, 1000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PalletLayout layout = LayOutPallet(c.L, c.W, 1000, c.a, c.b, 250);
        EXPECT_EQ(layout.renderPalletLength, c.renderL);
        EXPECT_EQ(layout.renderPalletWidth, c.renderW);
        EXPECT_EQ(layout.perLayer, c.perLayer);
        EXPECT_EQ(static_cast<int>(layout.placements.size()), c.perLayer);
        ExpectSoundLayer(layout);
    }
}

TEST(PalletizerLayout, EndStripBesideTheRowsIsPlaced) {
    // 1100 x 900 with 400 x 300: three full-width rows of two and two crosswise boxes in the 300 mm
    // strip beside them.
    const PalletLayout layout = LayOutPallet(1100, 900, 1000, 400, 300, 250);
    EXPECT_EQ(layout.opt, 3);
    ASSERT_EQ(layout.perLayer, 8);
    ASSERT_EQ(layout.placements.size(), 8u);
    EXPECT_EQ(layout.lengthwiseCount, 6);
    ExpectBox(layout.placements[6], 800, 0, 300, 400);
    ExpectBox(layout.placements[7], 800, 400, 300, 400);
    ExpectSoundLayer(layout);
}

TEST(PalletizerLayout, SizesOfZeroOrLessGiveAnEmptyLayout) {
    const double sizes[][5] = {
        {0, 1000, 400, 300, 300},   {1200, -1, 400, 300, 300}, {1200, 1000, 0, 300, 300},
        {1200, 1000, 400, -5, 300}, {1200, 1000, 400, 300, 0},
    };
    for (const auto& s : sizes) {
        const PalletLayout layout = LayOutPallet(s[0], s[1], 1450, s[2], s[3], s[4]);
        EXPECT_EQ(layout.renderPalletLength, 0);
        EXPECT_EQ(layout.renderPalletWidth, 0);
        EXPECT_EQ(layout.opt, 0);
        EXPECT_EQ(layout.perLayer, 0);
        EXPECT_EQ(layout.layers, 0);
        EXPECT_EQ(layout.total, 0);
        EXPECT_TRUE(layout.placements.empty());
    }
}

TEST(PalletizerLayout, StackLowerThanThePalletStillShowsOneLayer) {
    EXPECT_EQ(UsableHeight(100, 150), 0);
    EXPECT_EQ(UsableHeight(1600, 150), 1450);
    const PalletLayout layout = LayOutPallet(1200, 1000, UsableHeight(100, 150), 400, 300, 300);
    EXPECT_EQ(layout.layers, 0);
    EXPECT_EQ(layout.total, 0);
    EXPECT_EQ(layout.perLayer, 10);
    EXPECT_EQ(layout.placements.size(), 10u);
}

// A count the window's fields cannot hold stops the layout with that count, never a clipped or
// wrapped one: a layer beyond 16 bits, a pallet or a stack beyond the integer range.
TEST(PalletizerLayout, CountsBeyondTheirFieldsStopWithTheCount) {
    using Count = EBoxCountOutOfRange::Count;
    struct Case {
        const char* what;
        double L, W, U, a, b, h;
        Count count;
        std::int64_t value;
    } cases[] = {
        // 1200 x 800 boxes of 1 x 1 mm: 960 000 in a layer (at most 255 lengthwise rows are tried).
        {"layer", 1200, 800, 1000, 1, 1, 100, Count::BoxesInLayer, 960000},
        // 1450 · 2^20 layers of 8.
        {"pallet", 1200, 800, 1450, 400, 300, 1.0 / 1048576, Count::BoxesOnPallet, 8LL * 1'520'435'200},
        // No box fits a layer, and 2 · 10^12 layers stand in the stack.
        {"layers", 1200, 800, 1e12, 1300, 900, 0.5, Count::Layers, 2'000'000'000'000},
    };
    for (const Case& c : cases) {
        try {
            LayOutPallet(c.L, c.W, c.U, c.a, c.b, c.h);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EBoxCountOutOfRange& e) {
            EXPECT_EQ(e.count(), c.count) << c.what;
            EXPECT_EQ(e.value(), c.value) << c.what;
        }
    }
    // The largest layer a 16-bit count holds is laid out whole.
    const PalletLayout full = LayOutPallet(255, 257, 100, 1, 1, 100);
    EXPECT_EQ(full.perLayer, 65535);
    EXPECT_EQ(full.placements.size(), 65535u);
}
