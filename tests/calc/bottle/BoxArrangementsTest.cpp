// The box arrangements of a design priced side by side.
#include "bottle/BoxArrangements.h"

#include <gtest/gtest.h>

#include "bottle/FullCalculation.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

std::vector<std::pair<int, int>> Pairs(const std::vector<CellArrangement>& arrangements) {
    std::vector<std::pair<int, int>> pairs;
    for (const CellArrangement& a : arrangements) pairs.emplace_back(a.alongLength, a.alongWidth);
    return pairs;
}

}  // namespace

TEST(BoxArrangements, EveryLatticeOfEachCountBothWaysRound) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs(ArrangementsOfCounts({6})), (P{{1, 6}, {2, 3}, {3, 2}, {6, 1}}));
    EXPECT_EQ(Pairs(ArrangementsOfCounts({9, 9, 0, -4})), (P{{1, 9}, {3, 3}, {9, 1}}));
    // A side beyond the lattice's 100 cells is no arrangement.
    EXPECT_TRUE(ArrangementsOfCounts({202}).empty());  // 2 x 101 at the fewest
    EXPECT_EQ(ArrangementsOfCounts(DefaultArrangementCounts()).size(), 44u);
}

// Each row is the full calculation of the design with its cells: the same totals, shares, counts and
// box; the GOST check is that of the box, its gross mass and the layers of the stack.
TEST(BoxArrangements, EachRowIsTheFullCalculationWithItsCellsAndItsStrengthCheck) {
    DesignParameters design;
    design.manualBoxSize = true;  // a typed box is left: the rows size theirs from the bottle
    design.boxSize = {"300", "300", "300"};
    const Gost9142Scenario scenario{false, false, true, FiveLayerBoard};
    const std::vector<ArrangementRow> rows =
        PriceArrangements(design, ArrangementsOfCounts({6, 12, 24}), scenario, {}, nullptr, 3);
    ASSERT_EQ(rows.size(), 4u + 6u + 8u);
    for (const ArrangementRow& row : rows) {
        DesignParameters single;
        single.cellsAlongLength = row.cells.alongLength;
        single.cellsAlongWidth = row.cells.alongWidth;
        const FullCalculationResult r = FullCalculation(single);
        const std::string cells =
            QStringLiteral("%1 x %2").arg(row.cells.alongLength).arg(row.cells.alongWidth).toStdString();
        if (r.error) {
            // No box on the pallet: the calculation divides by zero, the row says why.
            EXPECT_EQ(ErrorText(r.error), "Floating point division by zero") << cells;
            EXPECT_EQ(r.model.state.BoxesPerPallet, 0) << cells;
            EXPECT_EQ(row.error, NoBoxOnThePalletText) << cells;
            continue;
        }
        ASSERT_TRUE(row.Priced()) << cells << row.error.toStdString();
        EXPECT_EQ(row.shares.total, r.shares.total) << cells;
        EXPECT_EQ(row.shares.pallet, r.shares.pallet) << cells;
        EXPECT_EQ(row.perPallet, r.model.state.BoxesPerPallet) << cells;
        EXPECT_EQ(FloatToStr(row.box[2]), r.ShownText("Edit47")) << cells;
        const Gost9142Result gost = CalculateGost9142(Gost9142InputOf(
            scenario, StrToFloat(r.ShownText("Edit45")), StrToFloat(r.ShownText("Edit46")),
            StrToFloat(r.ShownText("Edit47")), StrToFloat(r.ShownText("Label103")), static_cast<int>(r.pallet.layers)));
        EXPECT_EQ(row.strength.load.force, gost.load.force) << cells;
        EXPECT_EQ(row.strength.board.grade, gost.board.grade) << cells;
        EXPECT_EQ(row.carried, GradeMeetsRequirements(gost)) << cells;
    }
}

TEST(BoxArrangements, CheapestFirstThenTheUncarriedThenTheUnpriced) {
    DesignParameters design;
    design.palletLength = "1200";
    design.palletWidth = "800";
    // Heavy bottles in a stack of five: the larger boxes need more than any three-layer grade.
    design.productDensity = "3000";
    design.stackHeightWithPallet = "1300";
    const std::vector<ArrangementRow> rows =
        PriceArrangements(design, ArrangementsOfCounts(DefaultArrangementCounts()), Gost9142Scenario{});
    ASSERT_EQ(rows.size(), 44u);
    int group = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int g = !rows[i].Priced() ? 2 : rows[i].carried ? 0 : 1;
        EXPECT_GE(g, group) << i;
        if (g == group && g < 2 && i > 0) EXPECT_LE(rows[i - 1].shares.total, rows[i].shares.total) << i;
        group = g;
    }
    // Some of each kind, so that the order was put to the test.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const ArrangementRow& r) { return r.carried; }));
    EXPECT_TRUE(
        std::any_of(rows.begin(), rows.end(), [](const ArrangementRow& r) { return r.Priced() && !r.carried; }));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const ArrangementRow& r) { return !r.Priced(); }));
}

TEST(BoxArrangements, ACancelledTableHoldsTheRowsPricedByThen) {
    std::atomic<bool> cancel{false};
    std::size_t seen = 0;
    const std::vector<ArrangementRow> rows = PriceArrangements(
        DesignParameters{}, ArrangementsOfCounts({12, 24}), Gost9142Scenario{},
        [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 14u);
            seen = done;
            if (done == 3) cancel = true;
        },
        &cancel);
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(rows.size(), 3u);
}
