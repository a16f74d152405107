// How many bottles stand in a box, and how the shown sizes are read back.
#include <gtest/gtest.h>

#include "packing/BottleLayout.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

struct LayoutCase {
    const char* name;
    BottleLayoutInput in;
    int columns, rows, layers;
    std::int64_t perTier, total;
    double remaining, area, volume;  // area and volume to 0.001 %
};

const LayoutCase kLayouts[] = {
    // 3 x 2 in a tier, one tier, 1 mm left; 6 x 100 x pi x 58^2 / 4 / (223 x 167) = 42.567 %.
    {"InitialValues", {223, 167, 201, 58, 200}, 3, 2, 1, 6, 6, 1, 42.5673, 42.3555},
    // The bottles fill their cells exactly: pi / 4 of the floor, two whole tiers.
    {"TwoFullTiers", {300, 200, 300, 100, 150}, 3, 2, 2, 6, 12, 0, 78.5398, 78.5398},
    {"BottleWiderThanTheBox", {50, 200, 300, 58, 200}, 0, 3, 1, 0, 0, 100, 0, 0},
    {"BottleTallerThanTheBox", {223, 167, 150, 58, 200}, 3, 2, 0, 6, 0, 150, 42.5673, 0},
};

class BottleLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BottleLayoutCases, CountsTiersAndEfficiencies) {
    const LayoutCase& c = GetParam();
    const BottleLayout layout = ComputeBottleLayout(c.in);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.layers, c.layers);
    EXPECT_EQ(layout.perTier, c.perTier);
    EXPECT_EQ(layout.total, c.total);
    EXPECT_NEAR(layout.remainingHeight, c.remaining, 1e-9);
    EXPECT_NEAR(layout.areaEfficiency, c.area, 0.001);
    EXPECT_NEAR(layout.volumeEfficiency, c.volume, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BottleLayoutCases, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BottleLayout, CountsBeyondWhatCanBeShownStopWithTheFloatingPointError) {
    // Not a count of billions of bottles, and never an infinite efficiency.
    EXPECT_THROW(ComputeBottleLayout({1e300, 200, 300, 0.001, 150}), EInvalidOp);
    EXPECT_THROW(ComputeBottleLayout({1e200, 1e200, 300, 1e199, 150}), EInvalidOp);
    // 46341 x 46341 per tier is past a 32-bit count but still a count.
    const BottleLayout many = ComputeBottleLayout({46341, 46341, 10, 1, 10});
    EXPECT_EQ(many.perTier, 46341LL * 46341LL);
}

TEST(BottleLayout, ShownSizesReadWithCommaOrPoint) {
    EXPECT_EQ(ParsePositiveSize("58,5"), 58.5);
    EXPECT_EQ(ParsePositiveSize("58.5"), 58.5);
    EXPECT_EQ(ParsePositiveSize("  223 \t"), 223.0);
    EXPECT_EQ(ParsePositiveSize("0.001"), 0.001);
    for (const char* bad : {"0", "0,0", "-58", "", "   ", "abc", "58,5,1", "1.234,5"})
        EXPECT_FALSE(ParsePositiveSize(QString::fromUtf8(bad)).has_value()) << bad;
}

}  // namespace
