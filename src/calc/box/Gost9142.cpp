/*
 * Works out the stack load and the board requirements for one box. CalculateGost9142 runs
 * ComputeStackLoad first, then ComputeBoardRequirements, which needs that load's scenario and
 * force. The force and the shape factor pick a cell of the edge-crush table. The gross mass and
 * the smallest inner dimension pick the same cell of the burst and score-line tables.
 * SelectBoardGrade then walks one family of BoardGradeTable through GradeMeets. The index helpers
 * return 1-based, clamped positions, and callers subtract 1 before indexing.
 */
#include "box/Gost9142.h"

#include <algorithm>

#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"

namespace rz {

// clang-format off
const std::array<std::array<double, 15>, 17> EctRequirementTable{{
    // F:  6     7     8     9     10   11   12   13   14   15   16   17   18   19   20
    {{3.3,  2.8,  2.4,  2.2,  2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2}},  // 1000 N
    {{4.1,  3.5,  3.1,  2.7,  2.5, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2}},  // 1250
    {{4.9,  4.2,  3.8,  3.3,  3,   2.7, 2.5, 2.3, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2}},  // 1500
    {{5.7,  4.9,  4.3,  3.8,  3.4, 3.1, 2.9, 2.6, 2.5, 2.3, 2.2, 2.2, 2.2, 2.2, 2.2}},  // 1750
    {{6.6,  5.6,  4.9,  4.3,  3.9, 3.6, 3.3, 3,   2.8, 2.6, 2.5, 2.3, 2.2, 2.2, 2.2}},  // 2000
    {{7.4,  6.3,  5.5,  4.9,  4.4, 4,   3.7, 3.4, 3.2, 3,   2.8, 2.6, 2.5, 2.3, 2.2}},  // 2250
    {{8.2,  7,    6.1,  5.5,  4.9, 4.5, 4.1, 3.8, 3.5, 3.3, 3.1, 2.9, 2.7, 2.6, 2.5}},  // 2500
    {{9,    7.7,  6.8,  6,    5.4, 4.9, 4.6, 4.2, 3.8, 3.6, 3.4, 3.2, 3,   2.8, 2.7}},  // 2750
    {{9.8,  8.4,  7.4,  6.6,  5.8, 5.4, 4.9, 4.6, 4.2, 3.9, 3.7, 3.5, 3.3, 3.1, 3}},    // 3000
    {{10.6, 9.1,  8,    7.1,  6.3, 5.8, 5.4, 4.9, 4.6, 4.3, 4,   3.8, 3.6, 3.4, 3.2}},  // 3250
    {{11.5, 9.8,  8.6,  7.6,  6.8, 6.3, 5.7, 5.3, 4.9, 4.6, 4.3, 4,   3.8, 3.6, 3.4}},  // 3500
    {{12.3, 10.5, 9.2,  8.2,  7.3, 6.7, 6.1, 5.7, 5.3, 4.9, 4.6, 4.3, 4.1, 3.9, 3.7}},  // 3750
    {{13.1, 11.2, 9.8,  8.7,  7.7, 7.2, 6.6, 6.1, 5.6, 5.2, 4.9, 4.6, 4.4, 4.1, 3.9}},  // 4000
    {{13.5, 11.9, 10.4, 9.3,  8.3, 7.6, 7,   6.4, 6,   5.6, 5.2, 4.9, 4.6, 4.4, 4.2}},  // 4250
    {{14.7, 12.6, 11,   9.8,  8.8, 8,   7.4, 6.8, 6.3, 5.9, 5.5, 5.2, 4.9, 4.6, 4.4}},  // 4500
    {{15.6, 13.3, 11.6, 10.4, 9.3, 8.5, 7.8, 7.2, 6.7, 6.2, 5.8, 5.5, 5.2, 4.9, 4.7}},  // 4750
    {{16.4, 14,   12.3, 10.9, 9.8, 8.9, 8.2, 7.6, 7,   6.6, 6.1, 5.8, 5.5, 5.2, 4.9}},  // 5000
}};

// Indexed [massRow - 1][dimensionColumn - 1] in ComputeBoardRequirements;
// ScoreLineRequirementTable below is read with the same two indices, so both tables must keep the
// same shape.
const std::array<std::array<double, 10>, 7> BurstRequirementTable{{
    {{1.1, 0.9, 0.9, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7}},
    {{1.3, 1.1, 0.9, 0.9, 0.9, 0.7, 0.7, 0.7, 0.7, 0.7}},
    {{1.5, 1.3, 1.1, 1.1, 0.9, 0.9, 0.9, 0.7, 0.7, 0.7}},
    {{1.7, 1.5, 1.3, 1.1, 1.1, 0.9, 0.9, 0.9, 0.9, 0.9}},
    {{2,   1.7, 1.5, 1.3, 1.1, 1.1, 0.9, 0.9, 0.9, 0.9}},
    {{2,   1.7, 1.5, 1.3, 1.1, 1.1, 1.1, 0.9, 0.9, 0.9}},
    {{2,   1.7, 1.5, 1.3, 1.3, 1.1, 1.1, 0.9, 0.9, 0.9}},
}};

const std::array<std::array<double, 10>, 7> ScoreLineRequirementTable{{
    {{8,  6,  6,  4,  4,  4, 4, 4, 4, 4}},
    {{10, 8,  6,  6,  6,  4, 4, 4, 4, 4}},
    {{12, 10, 8,  8,  6,  6, 6, 4, 4, 4}},
    {{14, 12, 10, 8,  8,  6, 6, 6, 6, 6}},
    {{16, 14, 12, 10, 8,  8, 6, 6, 6, 6}},
    {{16, 14, 12, 10, 8,  8, 8, 6, 6, 6}},
    {{16, 14, 12, 10, 10, 8, 8, 6, 6, 6}},
}};

// Fields in order: name, burst, score line, edge crush. SelectBoardGrade relies on this order:
// indices 0 to 6 are the three-layer family and 7 to 13 the five-layer one, each ending in its
// strongest grade.
const std::array<BoardGrade, 14> BoardGradeTable{{
    {"Т-21", 0.7, 4, 2.2},
    {"Т-22", 0.9, 6, 3.0},
    {"Т-23", 1.1, 7, 3.8},
    {"Т-24", 1.2, 8, 4.6},
    {"Т-25", 1.3, 9, 5.4},
    {"Т-26", 1.5, 10, 6.2},
    {"Т-27", 1.7, 11, 7.0},
    {"П-31", 1.1, 7, 5.0},
    {"П-32", 1.4, 10, 6.0},
    {"П-33", 1.7, 13, 8.0},
    {"П-34", 2.0, 15, 10.0},
    {"П-35", 2.3, 17, 12.0},
    {"П-36", 2.5, 19, 15.0},
    {"П-37", 2.8, 21, 17.0},
}};
// clang-format on

namespace {

constexpr double kForceTableStart = 1000;  // N, first row of the edge-crush table
constexpr double kForceTableEnd = 5000;    // N, last row; above it only an experiment decides

}  // namespace

// Product load is tested first, so with both boxes checked the result is ProductBearsLoad.
LoadScenario DecideLoadScenario(bool cutouts, bool productLoad) {
    if (productLoad) return LoadScenario::ProductBearsLoad;
    if (cutouts) return LoadScenario::CutOuts;
    return LoadScenario::Standard;
}

// Example: L = 300, B = 200, H = 100 gives 60000 / 1000 / 10 = 6, plus 1.5, plus 2, so F = 9.5.
double ShapeFactor(double length, double width, double height) {
    const double perimeterTerm = Div(length * width, 2 * (length + width)) / 10;
    return Checked(perimeterTerm + Div(length, width) + Div(width, height));
}

// Adds 0.5 before truncating, so F = 9.5 gives 10 - 5 = column 5 and F = 6.4 gives column 1;
// values outside 6 to 20 clamp to the first or last column.
int EctColumn(double shapeFactor) {
    if (shapeFactor < 6) return 1;
    if (shapeFactor > 20) return 15;
    return static_cast<int>(Trunc(shapeFactor + 0.5)) - 5;
}

// Example: 1100 N gives 100 / 250 + 2 = 2.4, rounded to row 2; the min keeps the row at 17 at
// most.
int EctRow(double force) {
    if (force <= kForceTableStart) return 1;
    if (force > kForceTableEnd) return 17;
    return static_cast<int>(std::min<std::int64_t>(Round((force - kForceTableStart) / 250 + 2), 17));
}

// Example: a smallest dimension of 200 mm gives 75 / 25 + 2 = 5, column 5.
int DimensionColumn(double smallestDimension) {
    if (smallestDimension <= 125) return 1;
    if (smallestDimension > 350) return 10;
    return static_cast<int>(std::min<std::int64_t>(Round((smallestDimension - 125) / 25 + 2), 10));
}

// Example: 20 kg gives 9 / 5 + 2 = 3.8, rounded to row 4.
int MassRow(double grossMass) {
    if (grossMass <= 10) return 1;
    if (grossMass > 40) return 7;
    return static_cast<int>(std::min<std::int64_t>(Round((grossMass - 11) / 5 + 2), 7));
}

int SelectBoardGrade(int boardType, LoadScenario scenario, double force, double burst, double scoreLine,
                     double edgeCrush) {
    // The weakest grade of the family that meets every requirement (a value equal to the
    // requirement meets it). Walking down from the strongest, the search ends at the first grade
    // that falls short; the answer is the grade before it, never the one that falls short.
    // When even the strongest falls short, it is the strongest there is.
    const bool standsLoad = scenario != LoadScenario::ProductBearsLoad;
    // A force past the last table row ends the search only when edge crush counts; under
    // ProductBearsLoad the force is ignored here.
    if (standsLoad && force > kForceTableEnd) return ExperimentalGrade;
    // 13 and 6 are the strongest indices of the two families; any boardType other than
    // FiveLayerBoard takes the three-layer grades.
    const int strongest = boardType == FiveLayerBoard ? 13 : 6;
    const int weakest = strongest - 6;
    int chosen = strongest;
    for (int i = strongest; i >= weakest; --i) {
        if (!GradeMeets(i, scenario, burst, scoreLine, edgeCrush)) break;
        chosen = i;
    }
    return chosen;
}

bool GradeMeets(int grade, LoadScenario scenario, double burst, double scoreLine, double edgeCrush) {
    // Out-of-range indices, ExperimentalGrade among them, never meet; every comparison is >=, so
    // equality passes.
    if (grade < 0 || grade >= static_cast<int>(BoardGradeTable.size())) return false;
    const BoardGrade& g = BoardGradeTable[static_cast<size_t>(grade)];
    const bool standsLoad = scenario != LoadScenario::ProductBearsLoad;
    return g.burst >= burst && g.scoreLine >= scoreLine && (!standsLoad || g.edgeCrush >= edgeCrush);
}

StackLoad ComputeStackLoad(const Gost9142Input& input) {
    StackLoad load;
    load.scenario = DecideLoadScenario(input.cutouts, input.productLoad);
    if (load.scenario == LoadScenario::ProductBearsLoad) {
        load.K = 0;
        return load;
    }
    load.K = load.scenario == LoadScenario::CutOuts ? 0.6 : 3.0;
    load.K0 = input.humidStorage ? 1.86 : 1.0;
    // Scales by n - 1, so a one-box stack gives zero force. With the defaults (Standard, dry, 3
    // kg, 8 boxes): 9.8 × 3 × 1 × 3 × 7 = 617.4 N, stacking mass about 50.63 kg.
    load.force = 9.8 * load.K * load.K0 * input.grossMass * (input.stackCount - 1);
    load.stackingMass = 0.082 * load.force;
    return load;
}

BoardRequirements ComputeBoardRequirements(const Gost9142Input& input, const StackLoad& load) {
    BoardRequirements board;
    // Here the shape factor is never computed, so its division errors cannot arise, and the
    // edge-crush fields keep their defaults.
    if (load.scenario == LoadScenario::ProductBearsLoad) {
        board.edgeCrushRequired = false;
    } else {
        board.shapeFactor = ShapeFactor(input.length, input.width, input.height);
        board.ectColumn = EctColumn(board.shapeFactor);
        board.ectRow = EctRow(load.force);
        // With the defaults, F = 9.5 and 617.4 N give row 1, column 5, so 2.2 kN/m.
        board.edgeCrush =
            EctRequirementTable[static_cast<size_t>(board.ectRow - 1)][static_cast<size_t>(board.ectColumn - 1)];
        // Taken from the unclamped force, because every force past 5000 N reads the same last row.
        board.edgeCrushExperimental = load.force > kForceTableEnd;
    }
    const double smallest = std::min({input.length, input.width, input.height});
    board.dimensionColumn = DimensionColumn(smallest);
    board.massRow = MassRow(input.grossMass);
    const auto q = static_cast<size_t>(board.massRow - 1);
    const auto s = static_cast<size_t>(board.dimensionColumn - 1);
    board.burst = BurstRequirementTable[q][s];
    board.scoreLine = ScoreLineRequirementTable[q][s];
    // Runs last, once every requirement above is filled in.
    board.grade =
        SelectBoardGrade(input.boardType, load.scenario, load.force, board.burst, board.scoreLine, board.edgeCrush);
    return board;
}

Gost9142Input Gost9142InputOf(const Gost9142Scenario& scenario, double length, double width, double height,
                              double grossMass, int stackCount) {
    Gost9142Input input;
    input.length = length;
    input.width = width;
    input.height = height;
    input.grossMass = grossMass;
    input.stackCount = stackCount;
    input.cutouts = scenario.cutouts;
    input.productLoad = scenario.productLoad;
    input.humidStorage = scenario.humidStorage;
    input.boardType = scenario.boardType;
    return input;
}

bool GradeMeetsRequirements(const Gost9142Result& result) {
    const BoardRequirements& board = result.board;
    // Tested before indexing, since ExperimentalGrade is -1.
    if (board.grade == ExperimentalGrade) return false;
    const BoardGrade& grade = BoardGradeTable[static_cast<size_t>(board.grade)];
    // Repeats GradeMeets with edgeCrushRequired in place of the scenario; false here means
    // SelectBoardGrade fell back to the family's strongest grade.
    return grade.burst >= board.burst && grade.scoreLine >= board.scoreLine &&
           (!board.edgeCrushRequired || grade.edgeCrush >= board.edgeCrush);
}

Gost9142Result CalculateGost9142(const Gost9142Input& input) {
    Gost9142Result result;
    result.load = ComputeStackLoad(input);
    result.board = ComputeBoardRequirements(input, result.load);
    return result;
}

}  // namespace rz
