// The densest layer where a cost or the palletizer counts it instead of the three-block layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "packing/BoxCountLimits.h"
#include "packing/DensestLayerCount.h"
#include "packing/PalletBoxCount.h"

using namespace rz;

TEST(DensestLayerCount, TheSolversCountNeverBelowTheThreeBlocks) {
    struct Case {
        double L, W, a, b;
        std::int64_t threeBlock, densest;
    } cases[] = {
        {1200, 1200, 241, 182, 29, 30},  // the search finds one more
        {1067, 1067, 241, 182, 22, 24},
        {1200, 1000, 241, 182, 25, 25},  // the three blocks meet the bound
        // Half millimetres: the search, in whole millimetres (box 201 x 250 on 1002 x 1002), finds 16 where
        // the real sizes hold 20 by three blocks; the count never falls below those.
        {1002.5, 1002.5, 200.5, 250, 20, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::max(BestLayerBoxCountPerLayer(c.L, c.W, c.a, c.b).boxes,
                           BestLayerBoxCountPerLayer(c.W, c.L, c.a, c.b).boxes),
                  c.threeBlock)
            << c.L << " x " << c.W;
        EXPECT_EQ(DensestLayerBoxes(c.L, c.W, c.a, c.b, false), c.densest) << c.L << " x " << c.W;
    }
    EXPECT_EQ(DensestLayerBoxes(0, 1000, 241, 182, false), 0);
}

TEST(DensestLayerCount, TheInterlockTakesOnlyALayerOfBothWaysRound) {
    // Square boxes never lie turned, so no densest layer of them interlocks: the interlocked three-block
    // count stands, as it does with the densest layer cleared.
    EXPECT_EQ(DensestLayerBoxes(1200, 1000, 300, 300, true),
              std::max(BestLayerBoxCount(true, 1200, 1000, 300, 300).boxes,
                       BestLayerBoxCount(true, 1000, 1200, 300, 300).boxes));
    // The densest layer of 30 holds boxes both ways round: it counts with the interlock too.
    EXPECT_EQ(DensestLayerBoxes(1200, 1200, 241, 182, true), 30);
}

TEST(DensestLayerCount, PalletizerLayoutOfTheDensestLayer) {
    const PalletLayout three = LayOutPallet(1200, 1200, 1450, 241, 182, 207);
    const PalletLayout densest = LayOutDensestPallet(1200, 1200, 1450, 241, 182, 207);
    EXPECT_EQ(three.perLayer, 29);
    EXPECT_FALSE(three.searchedPattern);
    EXPECT_EQ(densest.perLayer, 30);
    EXPECT_TRUE(densest.searchedPattern);
    EXPECT_EQ(densest.placements.size(), 30u);
    EXPECT_EQ(densest.layers, 7);
    EXPECT_EQ(densest.total, 210);
    // Lengthwise boxes first: every placement before lengthwiseCount has the box length along x.
    ASSERT_GT(densest.lengthwiseCount, 0);
    ASSERT_LT(densest.lengthwiseCount, 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(densest.placements[static_cast<std::size_t>(i)].W == 241, i < densest.lengthwiseCount) << i;

    // Where the search finds no more, the layout is the three-block one, box for box.
    const PalletLayout same = LayOutDensestPallet(1200, 1000, 1450, 241, 182, 207);
    const PalletLayout threeSame = LayOutPallet(1200, 1000, 1450, 241, 182, 207);
    EXPECT_FALSE(same.searchedPattern);
    ASSERT_EQ(same.placements.size(), threeSame.placements.size());
    for (std::size_t i = 0; i < same.placements.size(); ++i) {
        EXPECT_EQ(same.placements[i].X, threeSame.placements[i].X);
        EXPECT_EQ(same.placements[i].Y, threeSame.placements[i].Y);
    }
}
