#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "packing/PalletBoxCount.h"

using namespace rz;

namespace {

struct Result {
    std::int64_t total;
    double rows;
};

struct PalletCase {
    const char* name;
    double L, W, H, a, b, h;
    Result interlockOff;
    Result interlockOn;
    Result perLayerVariant;
    std::uint16_t perLayer;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Layer counts worked by hand from the three blocks (lengthwise rows, end strip, crosswise band).
const PalletCase kCases[] = {
    // N(0..2) = 8, 7, 6; 5 layers.
    {"WorkedExample", 1200, 800, 1000, 400, 300, 200, {40, 0}, {35, 1}, {40, 0}, 8},
    // a <= W < b: no lengthwise row fits, so even with the interlock the pure crosswise layout wins.
    {"FitsOnlyCrosswise", 1200, 350, 1000, 300, 400, 250, {12, 0}, {12, 0}, {12, 0}, 3},
    // Nothing fits; with the interlock the start candidate k = 1 stays, since N(0) holds no box.
    {"BoxLargerThanPallet", 1200, 800, 1000, 1300, 900, 200, {0, 0}, {0, 1}, {0, 0}, 0},
    // The height only scales the total: rows and layer count are still delivered.
    {"ZeroBoxHeight", 1200, 800, 1000, 400, 300, 0, {0, 0}, {0, 1}, {0, 0}, 8},
    {"NegativeBoxHeight", 1200, 800, 1000, 400, 300, -5, {0, 0}, {0, 1}, {0, 0}, 8},
    {"NoLayerFits", 1200, 800, 150, 400, 300, 200, {0, 0}, {0, 1}, {0, 0}, 8},
    // N(0..2) = 6, 6, 6: the smallest row count wins ties in the main window's count, the largest in
    // the palletizer's.
    {"AllRowCountsTie", 1200, 800, 1000, 400, 400, 100, {60, 0}, {60, 1}, {60, 2}, 6},
    // W == b: the lengthwise block counts (N(0..1) = 0, 3).
    {"WidthEqualsBoxWidth", 1200, 300, 1000, 400, 300, 500, {6, 1}, {6, 1}, {6, 1}, 3},
    // W == a: the crosswise band counts (N(0..1) = 4, 3).
    {"WidthEqualsBoxLength", 1200, 400, 1000, 400, 300, 500, {8, 0}, {6, 1}, {8, 0}, 4},
    // nA = 2 leaves a 300 mm end strip: N(0..3) = 6, 5, 5, 8; the full-width rows win with two crosswise
    // boxes beside them, which the interlock accepts.
    {"EndStripMakesFullWidthBest", 1100, 900, 1000, 400, 300, 250, {32, 3}, {32, 3}, {32, 3}, 8},
    // N(0..2) = 4, 3, 6: the full-width rows leave no crosswise box, so the interlock refuses them.
    {"InterlockRefusesFullWidthWithoutCrosswise", 1200, 600, 1000, 400, 300, 250, {24, 2}, {12, 1}, {24, 2}, 6},
    // Box sizes of zero or less count nothing (and divide by nothing).
    {"ZeroBoxLength", 1200, 800, 1000, 0, 300, 200, {0, 0}, {0, 0}, {0, 0}, 0},
    {"NegativeBoxWidth", 1200, 800, 1000, 400, -300, 200, {0, 0}, {0, 0}, {0, 0}, 0},
    // 800 box widths across: only 0..255 rows are tried. N(k) = 120 k + 1200 Trunc((800 - k) / 10) is
    // 96000 for every multiple of 10, so the palletizer's latest tie is 250. The layer count stops at
    // the 16-bit maximum.
    {"MoreThan255Rows", 1200, 800, 1000, 10, 1, 100, {960000, 0}, {960000, 10}, {960000, 250}, 65535},
    // Counts beyond 64 bits stop at the maximum instead of wrapping (every row count then ties).
    {"HugeCountsSaturate", 1200, 800, 1000, 1e-300, 1e-300, 1e-300, {kMax, 0}, {kMax, 1}, {kMax, 255}, 65535},
};

class PalletBoxCountCases : public ::testing::TestWithParam<PalletCase> {};

TEST_P(PalletBoxCountCases, TotalsRowsAndLayerCount) {
    const PalletCase& c = GetParam();
    double rows = -1;
    EXPECT_EQ(PalletBoxCount(rows, false, c.L, c.W, c.H, c.a, c.b, c.h), c.interlockOff.total);
    EXPECT_EQ(rows, c.interlockOff.rows);

    rows = -1;
    EXPECT_EQ(PalletBoxCount(rows, true, c.L, c.W, c.H, c.a, c.b, c.h), c.interlockOn.total);
    EXPECT_EQ(rows, c.interlockOn.rows);

    rows = -1;
    std::uint16_t perLayer = 12345;
    EXPECT_EQ(PalletBoxCountPerLayer(rows, perLayer, c.L, c.W, c.H, c.a, c.b, c.h), c.perLayerVariant.total);
    EXPECT_EQ(rows, c.perLayerVariant.rows);
    EXPECT_EQ(perLayer, c.perLayer);
}

INSTANTIATE_TEST_SUITE_P(PalletBoxCount, PalletBoxCountCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PalletCase>& info) { return info.param.name; });

// Without the interlock both variants search the same patterns and differ only in the tie rule, so
// over many real sizes their totals agree and the palletizer's total is its layer count times the layers.
TEST(PalletBoxCount, BothVariantsAgreeOnTheBestLayerWithoutInterlock) {
    const double pallets[][2] = {{1200, 800}, {800, 1200}, {1200, 1000}, {1140, 1140}, {600, 400}};
    for (const auto& pallet : pallets)
        for (double a = 150; a <= 650; a += 37.5)
            for (double b = 100; b <= a; b += 41.25) {
                SCOPED_TRACE(testing::Message() << pallet[0] << "x" << pallet[1] << " box " << a << "x" << b);
                double rowsMain = 0, rowsPalletizer = 0;
                std::uint16_t perLayer = 0;
                const std::int64_t main = PalletBoxCount(rowsMain, false, pallet[0], pallet[1], 1450, a, b, 207);
                const std::int64_t palletizer =
                    PalletBoxCountPerLayer(rowsPalletizer, perLayer, pallet[0], pallet[1], 1450, a, b, 207);
                EXPECT_EQ(main, palletizer);
                EXPECT_EQ(palletizer, std::int64_t{perLayer} * 7);  // Trunc(1450 / 207) = 7 layers
                EXPECT_LE(rowsMain, rowsPalletizer);
            }
}

}  // namespace
