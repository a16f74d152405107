#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "packing/PalletBoxCount.h"
#include "packing/PalletLoading.h"
#include "packing/PalletLoadingBounds.h"
#include "packing/ThreeBlockLayer.h"

using namespace rz;

namespace {

// What is wrong with a layer, checked from the placements alone: every box is l × w one way or the
// other, flagged turned exactly when its length runs along y, lies on the pallet, and overlaps no other.
std::string LayerFault(const std::vector<LayerPlacement>& boxes, const LayerSizes& s) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LayerPlacement& a = boxes[i];
        const bool along = a.w == s.boxLength && a.h == s.boxWidth;
        const bool across = a.w == s.boxWidth && a.h == s.boxLength;
        if (!along && !across) return "box " + std::to_string(i) + " has the wrong size";
        if (a.turned != !along) return "box " + std::to_string(i) + " has the wrong turned flag";
        if (a.x < 0 || a.y < 0 || a.x + a.w > s.palletLength || a.y + a.h > s.palletWidth)
            return "box " + std::to_string(i) + " overhangs the pallet";
        for (std::size_t j = 0; j < i; ++j) {
            const LayerPlacement& b = boxes[j];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                return "boxes " + std::to_string(j) + " and " + std::to_string(i) + " overlap";
        }
    }
    return "";
}

std::int64_t ThreeBlockCount(const LayerSizes& s) {
    double rows = 0;
    std::uint16_t perLayer = 0;
    PalletBoxCountPerLayer(rows, perLayer, s.palletLength, s.palletWidth, 0, s.boxLength, s.boxWidth, 1);
    return perLayer;
}

LayerOptions Method(LayerMethod method) {
    LayerOptions o;
    o.method = method;
    return o;
}

// The most boxes l × w on a region of a small grid, by trying everything: the first free cell (row by row)
// gets a box either way round with its corner there, or is left empty while the empty cells allowed last.
// Rows are bit masks, so widths up to 32.
class ExactPacking {
public:
    ExactPacking(int width, int height, int l, int w) : width_(width), height_(height), l_(l), w_(w) {}

    // Cells [x0, width) × [y0, height) lie outside the region.
    void RemoveCorner(int x0, int y0) {
        cornerX_ = x0;
        cornerY_ = y0;
    }

    int Max() {
        int cells = 0;
        for (int y = 0; y < height_; ++y) cells += y >= cornerY_ ? std::min(cornerX_, width_) : width_;
        for (int target = cells / (l_ * w_); target > 0; --target)
            if (Holds(target, cells)) return target;
        return 0;
    }

private:
    bool Holds(int target, int cells) {
        rows_.assign(height_, 0);
        for (int y = cornerY_; y < height_; ++y)
            for (int x = cornerX_; x < width_; ++x) rows_[y] |= 1u << x;
        target_ = target;
        return Fill(0, 0, cells - target * l_ * w_);
    }

    bool Free(int x, int y, int a, int b) const {
        if (x + a > width_ || y + b > height_) return false;
        const std::uint32_t mask = ((1u << a) - 1) << x;
        for (int r = y; r < y + b; ++r)
            if (rows_[r] & mask) return false;
        return true;
    }

    void Flip(int x, int y, int a, int b) {
        for (int r = y; r < y + b; ++r) rows_[r] ^= ((1u << a) - 1) << x;
    }

    bool Fill(int y, int placed, int emptyLeft) {
        if (placed >= target_) return true;
        const std::uint32_t full = (1u << width_) - 1;
        while (y < height_ && rows_[y] == full) ++y;
        if (y == height_) return false;
        const int x = __builtin_ctz(~rows_[y]);
        for (int turn = 0; turn < (l_ == w_ ? 1 : 2); ++turn) {
            const int a = turn ? w_ : l_, b = turn ? l_ : w_;
            if (!Free(x, y, a, b)) continue;
            Flip(x, y, a, b);
            const bool done = Fill(y, placed + 1, emptyLeft);
            Flip(x, y, a, b);
            if (done) return true;
        }
        if (emptyLeft == 0) return false;
        rows_[y] |= 1u << x;
        const bool done = Fill(y, placed, emptyLeft - 1);
        rows_[y] &= ~(1u << x);
        return done;
    }

    int width_, height_, l_, w_;
    int cornerX_ = 32, cornerY_ = 32;
    std::vector<std::uint32_t> rows_;
    int target_ = 0;
};

}  // namespace

// The example of Birgin, Lobato & Morabito: five blocks reach 56, one box short of the bound, and
// L-shaped pieces reach 57.
TEST(PalletLoading, KnownExampleNeedsLShapes) {
    const LayerSizes s{49, 28, 8, 3};
    const LayerSolution five = SolvePalletLayer(s, Method(LayerMethod::FiveBlock));
    EXPECT_EQ(five.perLayer, 56);
    EXPECT_TRUE(five.complete);
    EXPECT_EQ(five.upperBound, 57);

    const LayerSolution full = SolvePalletLayer(s, Method(LayerMethod::LShapes));
    EXPECT_EQ(full.perLayer, 57);
    EXPECT_EQ(full.placements.size(), 57u);
    EXPECT_TRUE(full.complete);
    EXPECT_EQ(full.stop, LayerStop::Finished);
    EXPECT_EQ(full.source, LayerSource::LShapes);
    EXPECT_EQ(LayerFault(full.placements, s), "");
}

struct PublishedCase {
    const char* name;
    LayerSizes sizes;
    std::int64_t optimum;
};

// Published instances with their known optima, the quick ones of bench/data/pallet-loading-literature.txt:
// five-block partitioning stops one box short on the first five, and the pulp bales meet the Barnes bound.
const PublishedCase kPublishedCases[] = {
    {"43 x 26, 7 x 3", {43, 26, 7, 3}, 53},     {"61 x 35, 10 x 3", {61, 35, 10, 3}, 71},
    {"67 x 37, 11 x 3", {67, 37, 11, 3}, 75},   {"67 x 40, 11 x 3", {67, 40, 11, 3}, 81},
    {"106 x 59, 13 x 5", {106, 59, 13, 5}, 96}, {"2296 x 1230, 136 x 94", {2296, 1230, 136, 94}, 219},
};

TEST(PalletLoading, PublishedInstancesReachTheirKnownOptima) {
    for (const PublishedCase& c : kPublishedCases) {
        SCOPED_TRACE(c.name);
        const LayerSizes& s = c.sizes;
        const LayerSolution r = SolveDensestLayer(s.palletLength, s.palletWidth, s.boxLength, s.boxWidth);
        EXPECT_EQ(r.perLayer, c.optimum);
        EXPECT_EQ(r.upperBound, c.optimum);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.stop, LayerStop::Finished);
        EXPECT_EQ(static_cast<std::int64_t>(r.placements.size()), r.perLayer);
        EXPECT_EQ(LayerFault(r.placements, s), "");
    }
}

// A layer whose search runs out of its work budget one box below the bound: where it stops, and so the
// layer, is the same on any thread and under any load, because the budget counts the search's own steps.
TEST(PalletLoading, WorkBudgetStopIsTheSameOnAnyThreadUnderLoad) {
    const LayerSizes s{1140, 1140, 97, 48};
    auto solve = [&s] { return SolveDensestLayer(s.palletLength, s.palletWidth, s.boxLength, s.boxWidth); };
    const LayerSolution alone = solve();
    EXPECT_FALSE(alone.complete);
    EXPECT_EQ(alone.stop, LayerStop::WorkBudget);
    EXPECT_EQ(alone.workSteps, kLayerWorkBudget);
    EXPECT_LT(alone.perLayer, alone.upperBound);
    EXPECT_EQ(LayerFault(alone.placements, s), "");

    std::atomic<bool> busy{true};
    std::thread load([&busy] {
        volatile std::uint64_t spin = 0;
        while (busy.load(std::memory_order_relaxed)) spin = spin + 1;
    });
    LayerSolution first, second;
    std::thread one([&] { first = solve(); });
    std::thread two([&] { second = solve(); });
    one.join();
    two.join();
    busy = false;
    load.join();
    for (const LayerSolution* r : {&first, &second}) {
        EXPECT_EQ(r->perLayer, alone.perLayer);
        EXPECT_EQ(r->upperBound, alone.upperBound);
        EXPECT_EQ(r->complete, alone.complete);
        EXPECT_EQ(r->stop, alone.stop);
        EXPECT_EQ(r->workSteps, alone.workSteps);
        EXPECT_EQ(r->placements, alone.placements);
    }
}

struct BetterCase {
    LayerSizes sizes;
    std::int64_t threeBlock, best;
};

// Real pallets and boxes where the three-block count leaves boxes out.
const BetterCase kBetterCases[] = {
    {{1200, 800, 410, 190}, 10, 12},
    {{1200, 1000, 220, 180}, 27, 29},
    {{1140, 1140, 580, 130}, 12, 16},
    {{1219, 1016, 180, 160}, 38, 41},
};

TEST(PalletLoading, BeatsThreeBlocksOnRealPallets) {
    for (const BetterCase& c : kBetterCases) {
        SCOPED_TRACE(std::to_string(c.sizes.palletLength) + " x " + std::to_string(c.sizes.palletWidth) + ", box " +
                     std::to_string(c.sizes.boxLength) + " x " + std::to_string(c.sizes.boxWidth));
        ASSERT_EQ(ThreeBlockCount(c.sizes), c.threeBlock);
        const LayerSolution r = SolvePalletLayer(c.sizes, Method(LayerMethod::LShapes));
        EXPECT_EQ(r.threeBlock, c.threeBlock);
        EXPECT_EQ(r.perLayer, c.best);
        EXPECT_EQ(static_cast<std::int64_t>(r.placements.size()), r.perLayer);
        EXPECT_EQ(LayerFault(r.placements, c.sizes), "");
    }
}

// On a grid of pallets and boxes, never fewer boxes than the palletizer's count, and always a sound layer.
TEST(PalletLoading, NeverBelowThreeBlocks) {
    const LayerSizes pallets[] = {{1200, 800}, {800, 1200}, {1000, 1200}, {1219, 1016}};
    for (LayerSizes s : pallets)
        for (int w = 130; w <= 610; w += 37)
            for (int l = w - 40; l <= 650; l += 43) {
                s.boxLength = l;
                s.boxWidth = w;
                const LayerSolution r = SolvePalletLayer(s);
                const std::int64_t three = ThreeBlockCount(s);
                ASSERT_GE(r.perLayer, three) << s.palletLength << " x " << s.palletWidth << ", " << l << " x " << w;
                ASSERT_EQ(r.threeBlock, three);
                ASSERT_LE(r.perLayer, r.upperBound);
                ASSERT_EQ(static_cast<std::int64_t>(r.placements.size()), r.perLayer);
                ASSERT_EQ(LayerFault(r.placements, s), "")
                    << s.palletLength << " x " << s.palletWidth << ", " << l << " x " << w;
            }
}

// The three-block pattern holds what PalletBoxCountPerLayer counts, for either box side given first.
TEST(PalletLoading, ThreeBlockPatternMatchesTheCount) {
    for (const LayerSizes s :
         {LayerSizes{1200, 800, 400, 300}, LayerSizes{1100, 900, 400, 300}, LayerSizes{1200, 600, 400, 300},
          LayerSizes{1200, 800, 300, 400}, LayerSizes{1219, 1016, 457, 254}, LayerSizes{350, 1200, 300, 400}}) {
        const ThreeBlockChoice choice = BestThreeBlock(s.palletLength, s.palletWidth, s.boxLength, s.boxWidth);
        double rows = 0;
        std::uint16_t perLayer = 0;
        PalletBoxCountPerLayer(rows, perLayer, s.palletLength, s.palletWidth, 0, s.boxLength, s.boxWidth, 1);
        EXPECT_EQ(choice.count, perLayer);
        EXPECT_EQ(choice.rows, rows);
        const auto boxes = ThreeBlockPlacements(s.palletLength, s.palletWidth, s.boxLength, s.boxWidth, choice.rows);
        EXPECT_EQ(static_cast<std::int64_t>(boxes.size()), choice.count);
        EXPECT_EQ(LayerFault(boxes, s), "");
    }
}

// The bounds hold and the layer is sound on every small pallet of up to 14 boxes by area, against the
// exhaustive search; the search meets the true optimum on all of them.
TEST(PalletLoading, BoundsAndPatternsAgainstExhaustiveSearch) {
    for (int L = 2; L <= 12; ++L)
        for (int W = 2; W <= L; ++W)
            for (int w = 2; w <= 5; ++w)
                for (int l = w; l <= 6; ++l) {
                    if (L * W / (l * w) > 14) continue;  // beyond, the exhaustive search takes seconds
                    const LayerSizes s{L, W, l, w};
                    const int best = ExactPacking(L, W, l, w).Max();
                    const LayerSolution r = SolvePalletLayer(s, Method(LayerMethod::LShapes));
                    const std::string name = std::to_string(L) + " x " + std::to_string(W) + ", box " +
                                             std::to_string(l) + " x " + std::to_string(w);
                    ASSERT_GE(AreaBound(L, W, l, w), best) << name;
                    ASSERT_GE(BarnesBound(L, W, l, w), best) << name;
                    ASSERT_GE(r.upperBound, best) << name;
                    ASSERT_EQ(r.perLayer, best) << name;
                    ASSERT_EQ(LayerFault(r.placements, s), "") << name;
                }
}

// The colouring bound of L-shaped pieces never cuts off what fits, and it is sharper than the area in
// many of them (else the check above would pass with a bound that does nothing).
TEST(PalletLoading, LShapeBoundAgainstExhaustiveSearch) {
    int sharper = 0;
    for (int X = 3; X <= 11; ++X)
        for (int Y = 3; Y <= 11; ++Y)
            for (int x = 1; x < X; x += 2)
                for (int y = 1; y < Y; y += 2)
                    for (const auto& [l, w] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{5, 2}}) {
                        const int area = X * Y - (X - x) * (Y - y);
                        ExactPacking exact(X, Y, l, w);
                        exact.RemoveCorner(x, y);
                        const int best = exact.Max();
                        const std::int64_t bound = LShapeBound(X, Y, x, y, l, w);
                        ASSERT_GE(bound, best)
                            << X << " x " << Y << " without [" << x << ", " << y << "], box " << l << " x " << w;
                        sharper += bound < area / (l * w);
                    }
    EXPECT_GT(sharper, 100);
}

TEST(PalletLoading, BarnesBoundOnWorkedCases) {
    // 1200 x 800 with 500 x 300: bars of 500 leave 200 · 300 of the pallet, so 6 and not the area's 6.4.
    EXPECT_EQ(BarnesBound(1200, 800, 500, 300), 6);
    // 3 x 3 with dominoes: one cell stays empty.
    EXPECT_EQ(BarnesBound(3, 3, 2, 1), 4);
    // 5 x 5 with 3 x 1: one cell stays empty, 8 bars.
    EXPECT_EQ(BarnesBound(5, 5, 3, 1), 8);
    // 1219 is cut to 1200, the largest sum of 350's and 200's.
    EXPECT_EQ(LargestCombination(1219, 350, 200), 1200);
    EXPECT_EQ(AreaBound(1219, 1016, 350, 200), 17);
    EXPECT_EQ(BarnesBound(1219, 1016, 350, 200), 17);
    EXPECT_EQ(BarnesBound(100, 100, 0, 10), 0);
}

struct RoundingCase {
    double palletLength, palletWidth, boxLength, boxWidth;
    LayerSizes expected;
};

TEST(PalletLoading, WholeMillimetreSizes) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const RoundingCase cases[] = {
        // The box up, the pallet down.
        {1200.9, 800.2, 306.1, 229.5, {1200, 800, 307, 230}},
        // Arithmetic noise on a whole millimetre changes nothing.
        {1199.9999999, 800.0000001, 306.0000001, 229.9999999, {1200, 800, 306, 230}},
        {std::nextafter(1200.0, 0.0), 800, std::nextafter(306.0, 400.0), 230, {1200, 800, 306, 230}},
        // Nonsense gives nothing, absurd sizes stop at the limit.
        {kNaN, -5, 0, kNaN, {0, 0, 0, 0}},
        {1e12, 800, 1e300, 230, {kMaxLayerSide, 800, kMaxLayerSide, 230}},
    };
    for (const RoundingCase& c : cases) {
        const LayerSizes s = WholeMillimetreSizes(c.palletLength, c.palletWidth, c.boxLength, c.boxWidth);
        EXPECT_EQ(s.palletLength, c.expected.palletLength);
        EXPECT_EQ(s.palletWidth, c.expected.palletWidth);
        EXPECT_EQ(s.boxLength, c.expected.boxLength);
        EXPECT_EQ(s.boxWidth, c.expected.boxWidth);
    }
}

// A case the search needs time for: 120 x 110 on 1200 x 800, where neither five blocks nor the
// L-shape search at the bound meets the bound.
const LayerSizes kHardCase{1200, 800, 120, 110};

TEST(PalletLoading, CancelledBeforeStartGivesTheThreeBlockLayer) {
    std::atomic<bool> cancel{true};
    LayerOptions o;
    o.cancel = &cancel;
    const LayerSolution r = SolvePalletLayer(kHardCase, o);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.stop, LayerStop::Cancelled);
    EXPECT_EQ(r.perLayer, ThreeBlockCount(kHardCase));
    EXPECT_EQ(LayerFault(r.placements, kHardCase), "");
}

TEST(PalletLoading, CancelFromAnotherThreadStopsTheSearch) {
    std::atomic<bool> cancel{false};
    LayerOptions o;
    o.cancel = &cancel;
    LayerSolution r;
    std::thread worker([&] { r = SolvePalletLayer({1140, 1140, 130, 120}, o); });
    cancel = true;
    worker.join();
    EXPECT_GE(r.perLayer, ThreeBlockCount({1140, 1140, 130, 120}));
    EXPECT_EQ(LayerFault(r.placements, {1140, 1140, 130, 120}), "");
}

// Two runs give the same boxes in the same order: by y, then x.
TEST(PalletLoading, PlacementsAreDeterministicAndSorted) {
    const LayerSizes s{1200, 800, 230, 130};
    const LayerSolution a = SolvePalletLayer(s, Method(LayerMethod::LShapes));
    const LayerSolution b = SolvePalletLayer(s, Method(LayerMethod::LShapes));
    EXPECT_EQ(a.placements, b.placements);
    EXPECT_TRUE(std::is_sorted(a.placements.begin(), a.placements.end(),
                               [](const auto& p, const auto& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; }));
}

TEST(PalletLoading, SquareBoxesAreNeverTurned) {
    const LayerSolution r = SolvePalletLayer({1000, 700, 230, 230});
    ASSERT_GT(r.perLayer, 0);
    for (const LayerPlacement& p : r.placements) EXPECT_FALSE(p.turned);
}

TEST(PalletLoading, OutsideTheUsualSizes) {
    // Nothing fits, or nothing to fit.
    for (const LayerSizes s : {LayerSizes{1200, 800, 1300, 900}, LayerSizes{1200, 800, 0, 300},
                               LayerSizes{0, 800, 400, 300}, LayerSizes{1200, 800, -1, 300}}) {
        const LayerSolution r = SolvePalletLayer(s);
        EXPECT_EQ(r.perLayer, 0);
        EXPECT_TRUE(r.placements.empty());
        EXPECT_TRUE(r.complete);
    }
    // Far more boxes than a layer count holds: the three-block count, no placements, marked as such.
    const LayerSolution huge = SolvePalletLayer({1000, 1000, 1, 1});
    EXPECT_EQ(huge.stop, LayerStop::TooLarge);
    EXPECT_FALSE(huge.complete);
    EXPECT_EQ(huge.perLayer, 1'000'000);
    EXPECT_TRUE(huge.placements.empty());
}
