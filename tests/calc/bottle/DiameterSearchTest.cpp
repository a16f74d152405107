/*
 * Tests the pieces of the diameter scan. ScanFactors gives 100 factors from lo up to just below
 * hi, and none when lo is not below hi. LocalMinima ranks the scanned criteria into up to three
 * minima kept apart by a radius. LabelPrecision picks the graph's label step from its width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bottle/DiameterSearch.h"

using namespace rz;

namespace {
// Offers every scanned point in order, as the search does.
LocalMinima Rank(const std::function<double(double)>& c, double radius) {
    LocalMinima minima;
    for (double x : ScanFactors(0.9, 1.1)) minima.Offer(x, c(x), radius);
    return minima;
}
}  // namespace

TEST(DiameterSearch, APassHasExactlyTheHundredPointsBelowHi) {
    // Accumulated steps over 50/58 .. 65/58 end a hair below hi; that point is not evaluated.
    const auto factors = ScanFactors(50.0 / 58, 65.0 / 58);
    EXPECT_EQ(factors.size(), 100u);
    EXPECT_DOUBLE_EQ(factors.front(), 50.0 / 58);
    EXPECT_EQ(ScanFactors(0.9, 1.1).size(), 100u);
    EXPECT_TRUE(ScanFactors(1.2, 1.1).empty());
    EXPECT_TRUE(ScanFactors(1.1, 1.1).empty());
}

TEST(DiameterSearch, FallingCriterionRanksTheEndAndKeepsTheStart) {
    // Over 0.9..1.1 the step is 0.002, so the last point scanned is 1.098, where the falling line
    // is lowest at 0.902.
    const LocalMinima m = Rank([](double x) { return 2 - x; }, 0.1);
    EXPECT_NEAR(m.X1, 1.098, 1e-9);
    EXPECT_NEAR(m.Best1, 0.902, 1e-9);
    EXPECT_NEAR(m.X2, 1.002, 1e-9);
    EXPECT_NEAR(m.Best2, 0.998, 1e-9);
    EXPECT_NEAR(m.X3, 0.9, 1e-12);
    EXPECT_NEAR(m.Best3, 1.1, 1e-12);
}

TEST(DiameterSearch, ParabolaWithASmallRadiusHasMinimaOnBothSides) {
    const LocalMinima m = Rank([](double x) { return (x - 1) * (x - 1) + 1; }, 0.05);
    EXPECT_NEAR(m.X1, 1.0, 1e-9);
    EXPECT_NEAR(m.Best1, 1.0, 1e-12);
    EXPECT_NEAR(m.X2, 1.05, 1e-9);
    EXPECT_NEAR(m.X3, 0.95, 1e-9);
}

TEST(DiameterSearch, ParabolaWithAHugeRadiusKeepsOnlyTheFirstPointAsSecond) {
    // The radius covers the whole range, so the third slot keeps its initial 1000000 and 10000.
    const LocalMinima m = Rank([](double x) { return (x - 1) * (x - 1) + 1; }, 5);
    EXPECT_NEAR(m.X1, 1.0, 1e-9);
    EXPECT_NEAR(m.X2, 0.9, 1e-12);
    EXPECT_NEAR(m.Best2, 1.01, 1e-12);
    EXPECT_EQ(m.Best3, 1000000);
    EXPECT_EQ(m.X3, 10000);
}

TEST(DiameterSearch, LabelPrecisionFollowsTheGraphWidth) {
    // The precision steps up at widths of 400 and 700: below 400 it is 10, from 400 to 699 it is
    // 100, and at 700 it is 1000.
    const std::pair<int, int> cases[] = {{399, 10}, {400, 100}, {521, 100}, {699, 100}, {700, 1000}};
    for (const auto& [width, precision] : cases) EXPECT_EQ(LabelPrecision(width), precision) << width;
}
