// The bottles-in-a-box window, as it opens: its value labels, its summary and its plan.
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>

#include "packing/FasovshikLayout.h"
#include "packing/PackingWindowFixture.h"
#include "platform/PaintBox.h"

using namespace rz;
using namespace pixels;

namespace {

// Colours the plan is probed for: red for lattice lines, blue for bottle outlines (looked for at a
// bottle's lower edge) and kBottleFill for the inside of each bottle.
const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
const QColor kBottleFill{204, 230, 255};

// Each test gets a fresh window; `fake` from the fixture collects the messages the window raises,
// so an empty list means nothing was reported.
class FasovshikLayoutTest : public PackingWindowTest {
protected:
    TFasovshikLayoutForm window;

    // The five value labels in the order SetParameters takes its sizes: box length, width and
    // height, then bottle diameter and height.
    QStringList Values() const {
        return {window.FBoxLengthValue->text(), window.FBoxWidthValue->text(), window.FBoxHeightValue->text(),
                window.FBottleDiameterValue->text(), window.FBottleHeightValue->text()};
    }
};

// 223 / 58 gives 3 columns and 167 / 58 gives 2 rows; 201 / 200 gives one tier with 1.0 mm left.
// Area is 6 × π × 29² / (223 × 167) = 15852 / 37241 = 42.6%, and volume is that × 200 / 201 =
// 42.4%.
TEST_F(FasovshikLayoutTest, InitialValuesGiveSixPerTierInOneTier) {
    // The labels already hold these sizes before SetParameters is called.
    EXPECT_EQ(Values(), (QStringList{"223", "167", "201", "58", "200"}));
    window.SetParameters(223, 167, 201, 58, 200, false);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window.FSummary->text(),
              "Режим: свободная укладка. В ярусе: 6 шт. (3 × 2).\r\n"
              "Ярусов: 1; всего: 6 шт.; остаток по высоте: 1.0 мм.\r\n"
              "Эффективность площади: 42.6%; объёма: 42.4%.");
    EXPECT_EQ(window.windowTitle(), "Фасовщик — расчёт укладки бутылок");
}

TEST_F(FasovshikLayoutTest, ValuesAreShownWithAtMostThreeDecimals) {
    // Labels round to three decimals and drop trailing zeros: 223.4567 becomes 223.457, 58.0004
    // becomes 58 and 199.9999 becomes 200.
    window.SetParameters(223.4567, 167.1, 201, 58.0004, 199.9999, true);
    EXPECT_EQ(Values(), (QStringList{"223.457", "167.1", "201", "58", "200"}));
    EXPECT_DOUBLE_EQ(window.bottleDiameter(), 58);  // read back from the label, not the argument
}

TEST_F(FasovshikLayoutTest, LatticeBoxOfTwoFullTiersIsDrawnWithItsCellLines) {
    // 300 / 100 and 200 / 100 give 3 × 2 cells, and 300 / 150 gives exactly 2 tiers. The bottles
    // fill the height, so area and volume both come to 6 × π × 50² / 60000 = 78.5%.
    window.SetParameters(300, 200, 300, 100, 150, true);
    EXPECT_EQ(window.FSummary->text(),
              "Режим: картонная решётка. В ярусе: 6 шт. (3 × 2).\r\n"
              "Ярусов: 2; всего: 12 шт.; остаток по высоте: 0.0 мм.\r\n"
              "Эффективность площади: 78.5%; объёма: 78.5%.");
    ShowOffscreen(window);
    const QImage plan = window.Picture();
    ASSERT_EQ(plan.size(), QSize(795, 582));  // the window less the left panel and the summary
    // Scale min(725 / 300, 512 / 200); the floor from (35, 49.3) to (760, 532.7).
    EXPECT_TRUE(AnyIn(plan, Around(35, 300), Qt::black));
    EXPECT_TRUE(AnyIn(plan, Around(760, 300), Qt::black));
    EXPECT_TRUE(AnyIn(plan, Around(400, 533), Qt::black));
    // Two vertical lattice lines at x = 277 and 518, one horizontal at y = 291, seen where no
    // bottle covers them.
    EXPECT_EQ(At(plan, 277, 60), kRed);
    EXPECT_EQ(At(plan, 518, 60), kRed);
    EXPECT_EQ(At(plan, 60, 291), kRed);
    // Across the inside of the floor at row 60, the only red comes from the two lattice lines. The
    // floor outline and the bottles are drawn in other colours.
    QList<int> redAlongTheTop;
    for (int x = 40; x < 756; ++x)
        if (At(plan, x, 60) == kRed) redAlongTheTop << x;
    EXPECT_EQ(redAlongTheTop, (QList<int>{277, 518}));
    // Each bottle fills its cell: centres at 35 + 120.8 (2i + 1), 49.3 + 120.8 (2j + 1), radius 120.8.
    for (const int cx : {156, 397, 639})
        for (const int cy : {170, 412}) {
            // The cell centre shows the fill, and blue lies within 2 pixels of the point one
            // radius (120) below it, on the circle's outline.
            EXPECT_EQ(At(plan, cx, cy), kBottleFill) << cx << "," << cy;
            EXPECT_TRUE(AnyIn(plan, Around(cx, cy + 120, 2), kBlue)) << cx << "," << cy;
        }
}

TEST_F(FasovshikLayoutTest, LooseBottlesStandInTheSameCellsWithoutLines) {
    // These are the same sizes as the lattice test, but without the partition. The bottles keep
    // their places, and x = 277 is white where a line would be.
    window.SetParameters(300, 200, 300, 100, 150, false);
    ShowOffscreen(window);
    const QImage plan = window.Picture();
    EXPECT_EQ(CountOf(plan, kRed), 0);
    EXPECT_EQ(At(plan, 277, 60), QColor(Qt::white));
    EXPECT_EQ(At(plan, 397, 412), kBottleFill);
    EXPECT_TRUE(window.FSummary->text().startsWith("Режим: свободная укладка. В ярусе: 6 шт. (3 × 2)."));
}

TEST_F(FasovshikLayoutTest, BottleWiderThanTheBoxLeavesTheFloorEmpty) {
    // 50 < 58 leaves no column, but 200 / 58 still gives 3 rows. The summary shows 0 × 3, and no
    // message is raised because every size is positive.
    window.SetParameters(50, 200, 300, 58, 200, true);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window.columns(), 0);
    EXPECT_TRUE(window.FSummary->text().contains("В ярусе: 0 шт. (0 × 3)."));
    EXPECT_TRUE(window.FSummary->text().contains("Эффективность площади: 0.0%; объёма: 0.0%."));
    ShowOffscreen(window);
    const QImage plan = window.Picture();
    EXPECT_GT(CountOf(plan, Qt::black), 0);  // the floor and its size text
    EXPECT_EQ(CountOf(plan, kBottleFill), 0);
    EXPECT_EQ(CountOf(plan, kRed), 0);
}

TEST_F(FasovshikLayoutTest, BottleTallerThanTheBoxLeavesTheWholeHeight) {
    // The per-tier count does not depend on the height, so area stays at 42.6%. With 0 tiers, the
    // whole 150 mm is left and volume is 0.
    window.SetParameters(223, 167, 150, 58, 200, false);
    EXPECT_EQ(window.FSummary->text(),
              "Режим: свободная укладка. В ярусе: 6 шт. (3 × 2).\r\n"
              "Ярусов: 0; всего: 0 шт.; остаток по высоте: 150.0 мм.\r\n"
              "Эффективность площади: 42.6%; объёма: 0.0%.");
}

TEST_F(FasovshikLayoutTest, ZeroSizeIsReportedAndTheWindowOpensEmpty) {
    // A zero box size raises one Error and leaves the summary empty and the columns at 0. The plan
    // is all white, with not even a floor.
    window.SetParameters(0, 167, 201, 58, 200, false);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Поле «длина ящика» должно содержать число больше нуля.");
    EXPECT_EQ(fake.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(window.FSummary->text(), "");
    EXPECT_EQ(window.columns(), 0);
    ShowOffscreen(window);
    EXPECT_TRUE(AllWhite(window.Picture()));
}

TEST_F(FasovshikLayoutTest, BadBottleHeightKeepsTheSizesReadBeforeItAndNothingElse) {
    window.SetParameters(223, 167, 201, 58, 200, false);
    const QString summary = window.FSummary->text();
    // The call is rejected at the bottle height. The box length and diameter read before that
    // field are kept, the old bottle height of 200 stays, and the results and summary of the first
    // call (3 columns, 1 tier) remain.
    window.SetParameters(300, 200, 300, 100, -150, true);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Поле «высота бутылки» должно содержать число больше нуля.");
    EXPECT_DOUBLE_EQ(window.boxLength(), 300);
    EXPECT_DOUBLE_EQ(window.bottleDiameter(), 100);
    EXPECT_DOUBLE_EQ(window.bottleHeight(), 200);
    EXPECT_EQ(window.columns(), 3);
    EXPECT_EQ(window.layers(), 1);
    EXPECT_EQ(window.FSummary->text(), summary);
}

TEST_F(FasovshikLayoutTest, OnFirstOpeningABadBottleShowsOnlyTheFloor) {
    // Unlike a bad box size, a bad bottle size still lets the floor be drawn.
    window.SetParameters(223, 167, 201, 58, 0, false);
    ASSERT_EQ(fake.messages.size(), 1u);
    ShowOffscreen(window);
    const QImage plan = window.Picture();
    EXPECT_GT(CountOf(plan, Qt::black), 0);
    EXPECT_EQ(CountOf(plan, kBottleFill), 0);
}

// RecalculateBottleLayout reads the labels, not the SetParameters arguments. A comma, a point and
// surrounding spaces all parse to 58.5.
TEST_F(FasovshikLayoutTest, CommaOrPointInAValueLabelReadsAsTheSameNumber) {
    window.SetParameters(223, 167, 201, 58.5, 200, false);
    EXPECT_EQ(window.FBottleDiameterValue->text(), "58.5");
    EXPECT_DOUBLE_EQ(window.bottleDiameter(), 58.5);
    EXPECT_TRUE(window.FSummary->text().contains("остаток по высоте: 1.0 мм."));
    for (const char* shown : {"58,5", "58.5", " 58.5 "}) {
        window.FBottleDiameterValue->setText(shown);
        // This checks the exact fit: 234 / 58.5 gives 4 columns, not 3.
        window.FBoxLengthValue->setText("234");  // 4 x 58.5 exactly
        window.RecalculateBottleLayout();
        EXPECT_DOUBLE_EQ(window.bottleDiameter(), 58.5) << shown;
        EXPECT_EQ(window.columns(), 4) << shown;
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(FasovshikLayoutTest, EnglishTextsComeFromTheLanguageFile) {
    // The second window is built after UseEnglish, while the fixture's window was built before the
    // switch.
    UseEnglish();
    TFasovshikLayoutForm english;
    english.SetParameters(223, 167, 201, 58, 200, true);
    EXPECT_EQ(english.windowTitle(), "Packer — bottles in the box");
    EXPECT_EQ(english.FSummary->text(),
              "Mode: cardboard partition. Per tier: 6 pcs (3 × 2).\r\n"
              "Tiers: 1; total: 6 pcs; height left: 1.0 mm.\r\n"
              "Floor area used: 42.6%; volume used: 42.4%.");
    QStringList captions;
    for (const QGroupBox* group : english.findChildren<QGroupBox*>()) {
        captions << group->title();
        // Value labels have object names, so only the unnamed caption labels are collected.
        for (const QLabel* label : group->findChildren<QLabel*>())
            if (label->objectName().isEmpty()) captions << label->text();
    }
    EXPECT_EQ(captions, (QStringList{"Box — inner size", "Length, mm", "Width, mm", "Height, mm", "Bottle",
                                     "Max. diameter, mm", "Height, mm"}));
    // Errors are also worded in the chosen language.
    english.SetParameters(223, 167, 201, 58, 0, true);
    EXPECT_EQ(fake.messages.back().text, "The field \"bottle height\" must hold a number greater than zero.");
}

TEST_F(FasovshikLayoutTest, DescribesItselfForTheBatchCommand) {
    window.SetParameters(300, 200, 300, 100, 150, true);
    // Inspect keys texts by widget name and computed values by field name.
    const QJsonObject described = window.Inspect();
    EXPECT_EQ(described["class"].toString(), "TFasovshikLayoutForm");
    EXPECT_EQ(described["texts"].toObject()["FBoxLengthValue"].toString(), "300");
    EXPECT_EQ(described["texts"].toObject()["FSummary"].toString(), window.FSummary->text());
    EXPECT_EQ(described["values"].toObject()["FColumns"].toInt(), 3);
    EXPECT_EQ(described["values"].toObject()["FRows"].toInt(), 2);
    EXPECT_EQ(described["values"].toObject()["FLayers"].toInt(), 2);
}

}  // namespace
