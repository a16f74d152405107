/*
 * Checks the GOST 9142 calculation layer without any window. CalculateGost9142 runs the whole
 * chain, and ComputeStackLoad, ComputeBoardRequirements, SelectBoardGrade and the row and column
 * rules are also called one at a time, so a test can force a single value such as the compressive
 * force. Numbers are read from the result structs, and the displayed strings come through
 * ShownTexts, which formats them and supplies the localized words. Every test starts from the
 * default input and changes only the fields it is about.
 */
#include <gtest/gtest.h>

#include "box/Gost9142.h"
#include "box/Gost9142Texts.h"
#include "platform/Errors.h"
#include "shell/LocalizationFixture.h"

using namespace rz;

namespace {

// A default-constructed input. The worked numbers follow the trace used in the heavy-stack test:
// 9.8 * 3 * 3 * (8 - 1) = 617.4 N for a 3 kg gross mass and eight boxes.
Gost9142Input WorkedExample() { return Gost9142Input{}; }  // the window's initial values

// Reads a grade name by zero-based index. The cast only changes signedness and does no range
// check, so the index must lie inside BoardGradeTable.
QString Grade(int index) { return QString::fromUtf8(BoardGradeTable[static_cast<size_t>(index)].name); }

}  // namespace

// Runs the worked example end to end. F = 9.5 selects ECT column 5, and 617.4 N stays in row 1.
// Texts show at most one decimal, so 50.6268 becomes "50.6", and whole values show without a
// point, as in "8".
TEST(Gost9142Calculation, WorkedExampleGivesGradeT24) {
    const Gost9142Result r = CalculateGost9142(WorkedExample());
    EXPECT_EQ(r.load.scenario, LoadScenario::Standard);
    EXPECT_DOUBLE_EQ(r.load.force, 617.4);
    EXPECT_EQ(ShownTexts(r).load.forceText, "617.4");
    EXPECT_NEAR(r.load.stackingMass, 50.6268, 1e-9);
    EXPECT_EQ(ShownTexts(r).load.stackingMassText, "50.6");
    EXPECT_DOUBLE_EQ(r.board.shapeFactor, 9.5);
    EXPECT_EQ(r.board.ectColumn, 5);
    EXPECT_EQ(r.board.ectRow, 1);
    EXPECT_EQ(ShownTexts(r).board.edgeCrushText, "2.2");
    EXPECT_EQ(ShownTexts(r).board.burstText, "1.1");
    EXPECT_EQ(ShownTexts(r).board.scoreLineText, "8");
    EXPECT_EQ(ShownTexts(r).board.gradeText, "Т-24");
}

// Spot-checks table entries against literal values. These indices are zero-based, while EctRow and
// EctColumn return one-based numbers: row 17 is index 16 and column 15 is index 14.
TEST(Gost9142Calculation, TablesHoldThePrintedValues) {
    EXPECT_EQ(EctRequirementTable[0][0], 3.3);
    EXPECT_EQ(EctRequirementTable[13][0], 13.5);  // the 4250 N row, not 13.9
    EXPECT_EQ(EctRequirementTable[13][14], 4.2);
    EXPECT_EQ(EctRequirementTable[16][0], 16.4);
    EXPECT_EQ(EctRequirementTable[16][14], 4.9);
    EXPECT_EQ(EctRequirementTable[8][14], 3);
    EXPECT_EQ(BurstRequirementTable[4][0], 2);
    EXPECT_EQ(BurstRequirementTable[6][4], 1.3);
    EXPECT_EQ(ScoreLineRequirementTable[6][4], 10);
    EXPECT_EQ(ScoreLineRequirementTable[0][9], 4);
    EXPECT_EQ(Grade(0), "Т-21");
    EXPECT_EQ(Grade(6), "Т-27");
    EXPECT_EQ(Grade(7), "П-31");
    EXPECT_EQ(Grade(13), "П-37");
    // Within each family every value rises with the grade number.
    for (size_t i = 1; i < BoardGradeTable.size(); ++i) {
        // Index 7 is the first five-layer grade (П-31) and follows the strongest three-layer grade
        // (Т-27). Comparing it with its predecessor would cross families, so it is skipped.
        if (i == 7) continue;
        EXPECT_GT(BoardGradeTable[i].burst, BoardGradeTable[i - 1].burst) << i;
        EXPECT_GT(BoardGradeTable[i].scoreLine, BoardGradeTable[i - 1].scoreLine) << i;
        EXPECT_GT(BoardGradeTable[i].edgeCrush, BoardGradeTable[i - 1].edgeCrush) << i;
    }
}

// Each rule maps a value to a one-based table position and clamps at both ends, so a negative
// force or 1e9 lands on the first or last row or column. Boundary pairs pin where a step changes.
// A force of exactly 1000 stays in row 1 while 1000.01 moves to row 2, and a dimension of 125
// stays in column 1 while 125.5 moves to column 2.
TEST(Gost9142Calculation, TableIndicesAtTheirBoundaries) {
    struct Case {
        int (*rule)(double);
        double value;
        int expected;
    };
    const Case cases[] = {
        {EctRow, -88.2, 1},
        {EctRow, 0, 1},
        {EctRow, 1000, 1},
        {EctRow, 1000.01, 2},
        {EctRow, 1125, 2},
        {EctRow, 1250, 3},
        {EctRow, 4874.9, 17},
        {EctRow, 4875, 17},
        {EctRow, 5000, 17},
        {EctRow, 5000.01, 17},
        {EctRow, 1e9, 17},
        {EctColumn, -3, 1},
        {EctColumn, 5.99, 1},
        {EctColumn, 6, 1},
        {EctColumn, 6.49, 1},
        {EctColumn, 8.5, 4},
        {EctColumn, 9.5, 5},
        {EctColumn, 19.5, 15},
        {EctColumn, 20, 15},
        {EctColumn, 20.01, 15},
        {DimensionColumn, 100, 1},
        {DimensionColumn, 125, 1},
        {DimensionColumn, 125.5, 2},
        {DimensionColumn, 150, 3},
        {DimensionColumn, 337.4, 10},
        {DimensionColumn, 337.5, 10},
        {DimensionColumn, 350, 10},
        {DimensionColumn, 351, 10},
        {DimensionColumn, -5, 1},
        {MassRow, 3, 1},
        {MassRow, 10, 1},
        {MassRow, 10.5, 2},
        {MassRow, 16, 3},
        {MassRow, 38.4, 7},
        {MassRow, 38.5, 7},
        {MassRow, 40, 7},
        {MassRow, 41, 7},
    };
    // Streams the value so a failing case names its input.
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.value), c.expected) << "value " << c.value;
}

// Row 17 covers forces up to and including 5000 N. Just above that, the edge crush and grade
// become the experimental word, while burst and score line keep their worked-example values. The
// load is computed once and only its force is overwritten, so nothing but the row changes between
// calls.
TEST(Gost9142Calculation, ForceOnTheTableEdgesUsesTheTableAboveShowsExperimentally) {
    const Gost9142Input input = WorkedExample();  // F = 9.5: column 5
    StackLoad load = ComputeStackLoad(input);

    load.force = 5000;
    BoardRequirements atEdge = ComputeBoardRequirements(input, load);
    EXPECT_EQ(atEdge.ectRow, 17);
    EXPECT_EQ(ShownTexts(load, atEdge).edgeCrushText, "9.8");
    EXPECT_EQ(ShownTexts(load, atEdge).gradeText, "Т-27");  // 7.0 is not above 9.8

    load.force = 5000.01;
    BoardRequirements above = ComputeBoardRequirements(input, load);
    EXPECT_EQ(ShownTexts(load, above).edgeCrushText, "экспериментально");
    EXPECT_EQ(ShownTexts(load, above).gradeText, "экспериментально");
    EXPECT_EQ(ShownTexts(load, above).burstText, "1.1");
    EXPECT_EQ(ShownTexts(load, above).scoreLineText, "8");

    // Checks the lower edge of column 5 as well: 1000 N reads row 1, and 1000.01 N reads row 2.
    load.force = 1000;
    EXPECT_EQ(ShownTexts(load, ComputeBoardRequirements(input, load)).edgeCrushText, "2.2");  // row 1
    load.force = 1000.01;
    EXPECT_EQ(ShownTexts(load, ComputeBoardRequirements(input, load)).edgeCrushText, "2.5");  // row 2
}

// A 30 kg gross mass raises the force tenfold, past 5000 N, so edge crush and grade turn
// experimental. Burst and score line still get numbers, and the stacking mass scales with the
// force (50.6 becomes 506.3).
TEST(Gost9142Calculation, HeavyStackAboveFiveThousandNewtons) {
    Gost9142Input input = WorkedExample();
    input.grossMass = 30;  // P = 9.8 * 3 * 30 * 7 = 6174 N
    const Gost9142Result r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).load.forceText, "6174");
    EXPECT_EQ(ShownTexts(r).load.stackingMassText, "506.3");
    EXPECT_EQ(ShownTexts(r).board.edgeCrushText, "экспериментально");
    EXPECT_EQ(ShownTexts(r).board.gradeText, "экспериментально");
    EXPECT_EQ(ShownTexts(r).board.burstText, "2");  // q = 6, s = 1
    EXPECT_EQ(ShownTexts(r).board.scoreLineText, "16");
}

// Each row sets the three flags and checks the scenario and texts. Cut-outs scale the standard
// force by 0.2 (617.4 to 123.48 N), humid storage scales it by 1.86 (to 1148.364 N), and the two
// multiply (229.7 N). Whenever the product bears the load, that wins over the other flags: force,
// mass and edge crush show fixed words, while burst, score line and grade stay as in the worked
// example.
TEST(Gost9142Calculation, ScenarioFactorsAndHumidity) {
    struct Case {
        bool cutouts, productLoad, humid;
        LoadScenario scenario;
        const char* force;
        const char* mass;
        const char* edgeCrush;
        const char* grade;
    };
    const Case cases[] = {
        {false, false, false, LoadScenario::Standard, "617.4", "50.6", "2.2", "Т-24"},
        {true, false, false, LoadScenario::CutOuts, "123.5", "10.1", "2.2", "Т-24"},  // 123.48 N
        // 1148.364 N: row round(2.59) = 3, column 5.
        {false, false, true, LoadScenario::Standard, "1148.4", "94.2", "3", "Т-24"},
        {true, false, true, LoadScenario::CutOuts, "229.7", "18.8", "2.2", "Т-24"},
        {false, true, false, LoadScenario::ProductBearsLoad, "не проводится", "не проводится", "не требуется", "Т-24"},
        {false, true, true, LoadScenario::ProductBearsLoad, "не проводится", "не проводится", "не требуется", "Т-24"},
        {true, true, true, LoadScenario::ProductBearsLoad, "не проводится", "не проводится", "не требуется", "Т-24"},
    };
    for (const Case& c : cases) {
        Gost9142Input input = WorkedExample();
        input.cutouts = c.cutouts;
        input.productLoad = c.productLoad;
        input.humidStorage = c.humid;
        const Gost9142Result r = CalculateGost9142(input);
        // Tags failures with the three flags, since one test runs every case.
        SCOPED_TRACE(testing::Message() << c.cutouts << c.productLoad << c.humid);
        EXPECT_EQ(r.load.scenario, c.scenario);
        EXPECT_EQ(ShownTexts(r).load.forceText, QString::fromUtf8(c.force));
        EXPECT_EQ(ShownTexts(r).load.stackingMassText, QString::fromUtf8(c.mass));
        EXPECT_EQ(ShownTexts(r).board.edgeCrushText, QString::fromUtf8(c.edgeCrush));
        EXPECT_EQ(ShownTexts(r).board.burstText, "1.1");
        EXPECT_EQ(ShownTexts(r).board.scoreLineText, "8");
        EXPECT_EQ(ShownTexts(r).board.gradeText, QString::fromUtf8(c.grade));
    }
}

// The force is proportional to n - 1. One box gives 0 N, and no boxes gives -88.2 N, which is one
// box's worth negated. Both still read row 1 because EctRow clamps below.
TEST(Gost9142Calculation, StackOfOneOrNoneStaysInTheFirstRow) {
    Gost9142Input input = WorkedExample();
    input.stackCount = 1;
    Gost9142Result r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).load.forceText, "0");
    EXPECT_EQ(ShownTexts(r).load.stackingMassText, "0");
    EXPECT_EQ(r.board.ectRow, 1);
    input.stackCount = 0;
    r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).load.forceText, "-88.2");
    EXPECT_EQ(r.board.ectRow, 1);
    EXPECT_EQ(ShownTexts(r).board.edgeCrushText, "2.2");
}

// Within the chosen family, SelectBoardGrade returns the first grade whose burst, score line and
// edge crush each reach the requirement, with equality counting as met. When none does, it returns
// the family's strongest grade. A force above 5000 N gives the experimental text unless the
// product bears the load.
TEST(Gost9142Calculation, GradeIsTheWeakestThatMeetsEveryRequirement) {
    struct Case {
        int board;
        LoadScenario scenario;
        double force, burst, scoreLine, edgeCrush;
        const char* grade;
    };
    const Case cases[] = {
        {ThreeLayerBoard, LoadScenario::Standard, 617.4, 1.1, 8, 2.2, "Т-24"},  // score line 8 equals Т-24's
        {ThreeLayerBoard, LoadScenario::Standard, 0, 0.5, 1, 4.6, "Т-24"},      // edge crush 4.6 equals Т-24's
        {ThreeLayerBoard, LoadScenario::Standard, 0, 0.5, 1, 4.6001, "Т-25"},   // Т-24's 4.6 falls short
        {ThreeLayerBoard, LoadScenario::Standard, 0, 0.5, 1, 4.59, "Т-24"},     // Т-23's 3.8 would fall short
        {ThreeLayerBoard, LoadScenario::Standard, 0, 0.5, 1, 1, "Т-21"},        // every grade exceeds: weakest
        {ThreeLayerBoard, LoadScenario::Standard, 0, 2.0, 16, 2.2, "Т-27"},     // above the strongest
        {FiveLayerBoard, LoadScenario::Standard, 617.4, 0.7, 4, 2.2, "П-31"},   // every grade exceeds
        {FiveLayerBoard, LoadScenario::CutOuts, 0, 1.1, 7, 2.2, "П-31"},        // burst and score line equal П-31's
        {FiveLayerBoard, LoadScenario::CutOuts, 0, 1.1, 8, 2.2, "П-32"},        // П-31's score line 7 falls short
        {FiveLayerBoard, LoadScenario::Standard, 0, 1.1, 8, 15, "П-36"},
        {FiveLayerBoard, LoadScenario::Standard, 0, 3, 21, 2.2, "П-37"},
        {FiveLayerBoard, LoadScenario::Standard, 5000.5, 0.7, 4, 2.2, "экспериментально"},
        // With the product bearing the load neither the force nor the edge crush counts.
        {ThreeLayerBoard, LoadScenario::ProductBearsLoad, 9999, 1.1, 8, 100, "Т-24"},
        {FiveLayerBoard, LoadScenario::ProductBearsLoad, 9999, 0.7, 4, 100, "П-31"},
        {-1, LoadScenario::Standard, 0, 1.1, 8, 2.2, "Т-24"},  // no item selected: three-layer
    };
    // Goes through GradeText so the comparison is against the shown name, not an index.
    for (const Case& c : cases)
        EXPECT_EQ(GradeText(SelectBoardGrade(c.board, c.scenario, c.force, c.burst, c.scoreLine, c.edgeCrush)),
                  QString::fromUtf8(c.grade))
            << c.board << " " << c.force << " " << c.burst << " " << c.scoreLine << " " << c.edgeCrush;
}

TEST(Gost9142Calculation, FamilyEndsThroughTheWholeCalculation) {
    Gost9142Input input = WorkedExample();
    input.length = input.width = input.height = 400;  // s = 10: burst 0.7, score line 4; F = 12
    input.boardType = FiveLayerBoard;
    EXPECT_EQ(ShownTexts(CalculateGost9142(input)).board.gradeText, "П-31");

    input = WorkedExample();
    input.grossMass = 30;
    input.stackCount = 1;  // P = 0, but burst 2.0 and score line 16
    EXPECT_EQ(ShownTexts(CalculateGost9142(input)).board.gradeText, "Т-27");
}

// Division by zero inside ShapeFactor surfaces as exceptions: zero over zero gives EInvalidOp, and
// a nonzero value over zero gives EZeroDivide. The force does not use the shape factor, so a zero
// width only fails in ComputeBoardRequirements. The product-load scenario skips the shape factor
// there too.
TEST(Gost9142Calculation, ZeroWidthOrHeightFailsAtTheShapeFactor) {
    EXPECT_THROW(ShapeFactor(300, 0, 100), EZeroDivide);
    EXPECT_THROW(ShapeFactor(300, 200, 0), EZeroDivide);
    EXPECT_THROW(ShapeFactor(0, 0, 100), EInvalidOp);
    EXPECT_THROW(ShapeFactor(0, 200, 0), EZeroDivide);  // 0 / 400 is fine, 200 / 0 is not
    EXPECT_DOUBLE_EQ(ShapeFactor(300, 200, 100), 9.5);

    Gost9142Input input = WorkedExample();
    input.width = 0;
    const StackLoad load = ComputeStackLoad(input);  // the force does not need the width
    EXPECT_EQ(ShownTexts(load).forceText, "617.4");
    EXPECT_THROW(ComputeBoardRequirements(input, load), EZeroDivide);

    input.productLoad = true;  // no shape factor: the run completes
    const Gost9142Result r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).board.burstText, "1.1");  // smallest dimension 0
}

using Gost9142Words = LocalizationFixture;

// With a language file loaded, the fixed result words come back translated. The grade name stays
// untranslated even though the file has an entry for it.
TEST_F(Gost9142Words, ResultWordsComeInTheLanguageInForce) {
    WriteLanguage("English.lng",
                  "не проводится=not performed\nне требуется=not required\nэкспериментально=experimentally\n"
                  "Т-24=T-24\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    Gost9142Input input = WorkedExample();
    input.productLoad = true;
    Gost9142Result r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).load.forceText, "not performed");
    EXPECT_EQ(ShownTexts(r).load.stackingMassText, "not performed");
    EXPECT_EQ(ShownTexts(r).board.edgeCrushText, "not required");
    EXPECT_EQ(ShownTexts(r).board.gradeText, "Т-24");  // grade names are shown unchanged

    input = WorkedExample();
    input.grossMass = 30;
    r = CalculateGost9142(input);
    EXPECT_EQ(ShownTexts(r).board.edgeCrushText, "experimentally");
    EXPECT_EQ(ShownTexts(r).board.gradeText, "experimentally");
}
