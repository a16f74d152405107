// The best layer beside the palletizer's three-block pattern: never below it, on real sizes, with an
// honest upper bound, and searched on a thread that a cancel stops.
#include <gtest/gtest.h>

#include "packing/BestLayer.h"
#include "packing/BestLayerChecks.h"
#include "packing/BestLayerJob.h"
#include "packing/BestLayerTexts.h"
#include "packing/DensestLayerCount.h"
#include "packing/PalletizerLayout.h"
#include "shell/LocalizationFixture.h"

using namespace rz;

namespace {

// The request the palletizer makes for an outer box on a pallet.
BestLayerRequest RequestFor(double palletLength, double palletWidth, double boxLength, double boxWidth) {
    return ThreeBlockRequest(LayOutPallet(palletLength, palletWidth, 1000, boxLength, boxWidth, 100), boxLength,
                             boxWidth);
}

}  // namespace

TEST(BestLayer, BeatsThreeBlocksWithARealLayer) {
    struct Case {
        double palletLength, palletWidth, boxLength, boxWidth;
        int threeBlock, best;
    };
    const Case cases[] = {
        {1140, 1140, 580, 130, 12, 16},
        // A box a little under whole millimetres: the search takes it as the next millimetre up.
        {1140, 1140, 579.6, 129.7, 12, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxLength);
        const BestLayerRequest request = RequestFor(c.palletLength, c.palletWidth, c.boxLength, c.boxWidth);
        ASSERT_EQ(request.threeBlock, c.threeBlock);
        const BestLayer best = SolveBestLayer(request);
        EXPECT_TRUE(best.searched);
        EXPECT_EQ(best.perLayer, c.best);
        EXPECT_EQ(best.threeBlock, c.threeBlock);
        EXPECT_GE(best.upperBound, best.perLayer);
        ASSERT_EQ(best.boxes.size(), static_cast<std::size_t>(c.best));
        EXPECT_EQ(BestLayerFault(best.boxes, request.palletLength, request.palletWidth, c.boxLength, c.boxWidth), "");
    }
}

TEST(BestLayer, WhereRoundingCostsABoxThePalletizersPatternStays) {
    // 1200.9 / 400.3 holds three boxes along; 1200 / 401 only two.
    const BestLayerRequest request = RequestFor(1200.9, 1000, 400.3, 300);
    ASSERT_GT(request.threeBlock, 0);
    const LayerSizes whole = WholeMillimetreSizes(1200.9, 1000, 400.3, 300);
    ASSERT_LT(SolvePalletLayer(whole).perLayer, request.threeBlock);

    const BestLayer best = SolveBestLayer(request);
    EXPECT_FALSE(best.searched);
    EXPECT_EQ(best.perLayer, request.threeBlock);
    ASSERT_EQ(best.boxes.size(), request.threeBlockPlacements.size());
    for (std::size_t i = 0; i < best.boxes.size(); ++i) {
        EXPECT_EQ(best.boxes[i].at.X, request.threeBlockPlacements[i].X);
        EXPECT_EQ(best.boxes[i].turned, static_cast<int>(i) >= request.lengthwiseCount);
    }
    EXPECT_EQ(BestLayerFault(best.boxes, request.palletLength, request.palletWidth, 400.3, 300), "");
    // The bound is worked out for the real sizes, so it can never claim less than a real layer holds.
    EXPECT_GE(best.upperBound, best.perLayer);
}

TEST(BestLayer, TheSearchNeverShowsLessThanTheThreeBlockCount) {
    // A search that ends below the palletizer's count (as rounding can make it) gives way to it.
    const BestLayerRequest request = RequestFor(1200, 1000, 400, 300);
    LayerSolution poorer;
    poorer.perLayer = 9;
    poorer.upperBound = 10;
    poorer.placements.resize(9);
    const BestLayer best = BestLayerOf(request, poorer);
    EXPECT_EQ(best.perLayer, 10);
    EXPECT_FALSE(best.searched);
    EXPECT_EQ(best.boxes.size(), 10u);
    EXPECT_EQ(BestLayerFault(best.boxes, 1200, 1000, 400, 300), "");
}

TEST(BestLayer, UpperBoundOnRealSizes) {
    struct Case {
        const char* name;
        double palletLength, palletWidth, boxLength, boxWidth;
        std::int64_t found, bound;
    };
    const Case cases[] = {
        // Whole millimetres: the area bound ⌊1200·1000 / (400·300)⌋.
        {"WholeSizes", 1200, 1000, 400, 300, 10, 10},
        // The box rounded down to 400 × 300 on the pallet rounded up to 1201 × 1000: 10, though the real
        // sizes hold 9 (ten would have to cover the pallet exactly).
        {"FractionalBox", 1200.9, 1000, 400.3, 300, 9, 10},
        // Never below what a layer was found to hold.
        {"AtLeastTheFound", 1200, 1000, 400, 300, 12, 12},
        {"NoBox", 1200, 1000, 0, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestLayerRequest r;
        r.palletLength = c.palletLength;
        r.palletWidth = c.palletWidth;
        r.boxLength = c.boxLength;
        r.boxWidth = c.boxWidth;
        EXPECT_EQ(RealSizeUpperBound(r, c.found), c.bound);
    }
}

TEST(BestLayer, NoPalletGivesAnEmptyLayer) {
    const BestLayer best = SolveBestLayer(RequestFor(0, 1000, 400, 300));
    EXPECT_EQ(best.perLayer, 0);
    EXPECT_EQ(best.upperBound, 0);
    EXPECT_TRUE(best.boxes.empty());
}

TEST(BestLayerJob, ACancelStopsTheSearchWithTheBestSoFar) {
    // 120 × 110 on 1140 × 1140 takes the search most of a second: the cancel comes long before its end.
    const BestLayerRequest request = RequestFor(1140, 1140, 120, 110);
    bool told = false;
    BestLayerJob job(request, LayerOptions{}, [&told] { told = true; });
    job.Cancel();
    ASSERT_TRUE(job.Done());
    EXPECT_TRUE(told);
    EXPECT_FALSE(job.Result().complete);
    EXPECT_EQ(job.Result().stop, LayerStop::Cancelled);
    EXPECT_GE(job.Result().perLayer, request.threeBlock);
    EXPECT_EQ(BestLayerFault(job.Result().boxes, 1140, 1140, 120, 110), "");
}

TEST(BestLayerJob, DestroyedWhileSearchingItStopsAndJoins) {
    for (int i = 0; i < 3; ++i) BestLayerJob job(RequestFor(1140, 1140, 120, 110), LayerOptions{});
}

TEST(BestLayerTexts, RussianCountForms) {
    struct Case {
        std::int64_t count;
        CountForm form;
    };
    const Case cases[] = {{0, CountForm::Many},   {1, CountForm::One},   {2, CountForm::Few},    {4, CountForm::Few},
                          {5, CountForm::Many},   {10, CountForm::Many}, {11, CountForm::Many},  {12, CountForm::Many},
                          {14, CountForm::Many},  {16, CountForm::Many}, {21, CountForm::One},   {22, CountForm::Few},
                          {25, CountForm::Many},  {101, CountForm::One}, {111, CountForm::Many}, {112, CountForm::Many},
                          {1004, CountForm::Few}, {-1, CountForm::One}};
    for (const Case& c : cases) EXPECT_EQ(RussianCountForm(c.count), c.form) << c.count;
}

class BestLayerTextTest : public LocalizationFixture {};

TEST_F(BestLayerTextTest, CountTextNamesTheThreeCountsAndWhatStoppedTheSearch) {
    struct Case {
        int perLayer, threeBlock;
        std::int64_t bound;
        bool complete;
        LayerStop stop;
        const char* text;
    };
    const Case cases[] = {
        {11, 10, 11, true, LayerStop::Finished,
         "Найдено: 11 ящиков в слое; трёхблочная схема: 10; верхняя граница: 11"},
        {1, 1, 1, true, LayerStop::Finished, "Найдено: 1 ящик в слое; трёхблочная схема: 1; верхняя граница: 1"},
        {3, 2, 3, true, LayerStop::Finished, "Найдено: 3 ящика в слое; трёхблочная схема: 2; верхняя граница: 3"},
        {21, 20, 22, true, LayerStop::Finished, "Найдено: 21 ящик в слое; трёхблочная схема: 20; верхняя граница: 22"},
        {68, 66, 70, false, LayerStop::WorkBudget,
         "Найдено: 68 ящиков в слое; трёхблочная схема: 66; верхняя граница: 70 "
         "(поиск остановлен: исчерпан предел объёма работы)"},
        {68, 66, 70, false, LayerStop::SplitLimit,
         "Найдено: 68 ящиков в слое; трёхблочная схема: 66; верхняя граница: 70 "
         "(поиск остановлен: исчерпан предел разбиений ниже границы)"},
        {68, 66, 70, false, LayerStop::Cancelled,
         "Найдено: 68 ящиков в слое; трёхблочная схема: 66; верхняя граница: 70 (поиск прерван)"},
        {1000, 1000, 1000, false, LayerStop::TooLarge,
         "Найдено: 1000 ящиков в слое; трёхблочная схема: 1000; верхняя граница: 1000 "
         "(поиск не выполнялся: слишком много ящиков или размеров)"},
    };
    for (const Case& c : cases) {
        BestLayer best;
        best.perLayer = c.perLayer;
        best.threeBlock = c.threeBlock;
        best.upperBound = c.bound;
        best.complete = c.complete;
        best.stop = c.stop;
        EXPECT_EQ(BestLayerCountText(best), QString::fromUtf8(c.text));
    }
}
