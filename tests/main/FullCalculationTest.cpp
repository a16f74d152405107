/*
 * Runs the main window's full calculation with its default inputs and with single inputs changed,
 * and checks the resulting edit and label texts. Expected values are rebuilt by hand from
 * ComputeGeometry on the default BottleProfile and the default prices and sizes. Set writes an
 * edit's text, Text reads it back, and the fake collects every message shown. Other tests check
 * that inputs and checkboxes are read or reset by the calculation, and that a manual box size
 * survives until Button12Click restores it.
 */
#include <cmath>

#include "bottle/BottleGeometry.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

TEST_F(BottleWindowTest, DefaultsGiveTheHandComputedResults) {
    window->Button2Click(nullptr);
    EXPECT_TRUE(fake.messages.empty());

    // The glass cost and the bottle mass below both scale with this surface area.
    const double area = ComputeGeometry(BottleProfile{}).AreaTotal;
    // Box for 4 x 3 cells of a 58 mm bottle with 1 mm partitions, height h + 1.
    const double L = 4 * 58 + 3, W = 3 * 58 + 2, H = 201;
    // Worked: (470 + 352 + 12 + 45) × (176 + 201 + 6) = 879 × 383 = 336657.
    const double blank = (2 * L + 2 * W + 4 * 3 + 45) * (W + H + 2 * 3);
    // Two partitions of L - 5 = 230 and three of W - 5 = 171, each 112.5 high: 51750 + 57712.5 =
    // 109462.5.
    const double latticeArea = 2 * (L - 5) * 112.5 + 3 * (W - 5) * 112.5;
    const double glassCost = area * 3 * 4000 / 1e9;
    const double boxCost = blank * 10 / 1e6;
    // 0.25 for each of the 7 partitions, plus the lattice area priced by 120 × 50 / 1000.
    const double latticeCost = 0.25 * 7 + latticeArea * (120 * 50 / 1000.0) / 1e6;
    // 241 x 182 x 207 outer boxes on 1200 x 1000: 25 per layer either way, 7 layers in 1450 mm.
    const double boxes = 175;
    // 175 × 12 × 0.25 = 525, so 1000 / 525 ≈ 1.905, the text expected in Label66.
    const double palletShare = 1000 / (boxes * 12 * 0.25);
    // The lattice and box costs are divided by 3 (12 × 0.25) and the glass cost by 0.25, giving
    // per-litre terms summed with the pallet share.
    const double criterion = latticeCost / 3 + glassCost / 0.25 + boxCost / 3 + palletShare;

    EXPECT_EQ(Text("Edit45"), "235");
    EXPECT_EQ(Text("Edit46"), "176");
    EXPECT_EQ(Text("Edit47"), "201");
    EXPECT_EQ(Text("Edit30"), "7");
    EXPECT_EQ(Text("Edit29"), "1600");
    EXPECT_EQ(Text("Edit23"), FormatDecimals(glassCost, 2));
    EXPECT_EQ(Text("Edit35"), FormatDecimals(boxCost, 2));
    EXPECT_EQ(Text("Edit36"), FormatDecimals(latticeCost, 2));
    EXPECT_EQ(Text("Edit40"), FormatDecimals(200 * 3 * area / 1e6, 0));
    EXPECT_EQ(Text("Label60"), FormatDecimals(glassCost, 3) + " (" + FormatDecimals(glassCost / 0.25, 2) + " на 1л.)");
    EXPECT_EQ(Text("Label62"), FormatDecimals(boxCost, 3) + " (" + FormatDecimals(boxCost / 3, 2) + " на 1л.)");
    EXPECT_EQ(Text("Label64"), FormatDecimals(latticeCost, 3) + " (" + FormatDecimals(latticeCost / 3, 2) + " на 1л.)");
    EXPECT_EQ(Text("Label66"), "1.905 на 1 л.");
    EXPECT_EQ(Text("Label68"), FormatDecimals(criterion, 3));
    EXPECT_EQ(Text("Label5"), "0.29 л.");

    const double bottleMass = std::round(200 * 3 * area / 1e6);
    // Lattice at 120 and blank at 420 per square metre, plus 12 bottles each of bottleMass + 250.
    const double boxGross = 120 * latticeArea / 1e6 + 420 * blank / 1e6 + (bottleMass + 250) * 12;
    EXPECT_EQ(Text("Label100"), "250 г.");
    EXPECT_EQ(Text("Label102"), FormatDecimals(bottleMass + 250, 0) + " г.");
    EXPECT_EQ(Text("Label105"), "3 кг.");
    EXPECT_EQ(Text("Label103"), FormatDecimals(std::round(boxGross) / 1000, 3));
    EXPECT_EQ(Text("Label109"), "525 кг.");
    // Gross mass of 175 boxes plus 20000 for the pallet, in kilograms.
    EXPECT_EQ(Text("Label107"), FormatDecimals(std::round(boxGross * boxes + 20000) / 1000, 3) + " кг.");
    EXPECT_EQ(Text("Label116"), "-");
}

TEST_F(BottleWindowTest, LayerCountGovernsAndWritesTheStackHeight) {
    // Layer count index 0 makes the 7 layers govern, and the stack height written back becomes 7 ×
    // 207 + 150 = 1599 instead of 1600.
    window->RadioGroup3->setItemIndex(0);
    window->Button2Click(nullptr);
    EXPECT_EQ(Text("Edit29"), "1599");  // 7 x 207 + 150
}

TEST_F(BottleWindowTest, BottleCostOptionDerivesTheGlassPriceAndRunsForwardNextTime) {
    // With CheckBox3 on, the entered bottle cost 0.5 derives the glass price 0.5 / (area × 3) ×
    // 1e9; the box is then cleared, and the second run computes forward to the same 0.5.
    window->CheckBox3->setChecked(true);
    Set("Edit23", "0.5");
    window->Button2Click(nullptr);
    EXPECT_FALSE(window->CheckBox3->isChecked());
    const double area = ComputeGeometry(BottleProfile{}).AreaTotal;
    EXPECT_EQ(Text("Edit13"), FormatDecimals(0.5 / (area * 3) * 1e9, 2));
    window->Button2Click(nullptr);
    EXPECT_EQ(Text("Edit23"), "0.5");
}

TEST_F(BottleWindowTest, LatticeCostNotAboveTheWorkStopsWithTheMessage) {
    window->Button2Click(nullptr);
    const QString before = Text("Label68");
    window->CheckBox5->setChecked(true);
    // 1.75 equals the work cost of 7 partitions, so the lattice cost is not above it: the message
    // shows, CheckBox5 stays on and Label68 is unchanged.
    Set("Edit36", "1.75");  // 0.25 x (4 + 3)
    Set("Edit18", "2000");
    window->Button2Click(nullptr);
    EXPECT_EQ(fake.MessageTexts(),
              QStringList{"Стоимость решётки не может быть меньше стоимости работы по высчке и сборке!"});
    EXPECT_TRUE(window->CheckBox5->isChecked());
    EXPECT_EQ(Text("Label68"), before);
}

TEST_F(BottleWindowTest, ManualBoxSizeIsKeptUntilRestored) {
    window->Button2Click(nullptr);
    // Typing into Edit45 marks the box size as manual.
    Set("Edit45", "300");
    EXPECT_TRUE(window->manualBoxDimensions());
    window->Button2Click(nullptr);
    EXPECT_EQ(Text("Edit45"), "300");
    window->Button12Click();
    EXPECT_FALSE(window->manualBoxDimensions());
    EXPECT_EQ(Text("Edit45"), "235");
}

TEST_F(BottleWindowTest, NominalVolumeAboveTheBottleIsReported) {
    Set("Edit26", "0.5");
    window->Button2Click(nullptr);
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Номинальный объём превосходит объём бутылки!"});
    EXPECT_EQ(Text("Label5"), "0.29 л.");
}

TEST_F(BottleWindowTest, BadInputsShowTheirMessageAndLeaveTheWindowUsable) {
    struct Case {
        const char* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {"Edit1", "abc", "'abc' is not a valid floating point value"},
        {"Edit26", "0,25", "'0,25' is not a valid floating point value"},
        {"Edit3", "", "'' is not a valid floating point value"},
        {"Edit19", "0", "Floating point division by zero"},
        {"Edit26", "0", "Floating point division by zero"},
        {"Edit48", "0.5", "Invalid floating point operation"},
        {"Edit41", "0", "Floating point division by zero"},
    };
    // Each case must give exactly its one message; restoring the kept text and calculating again
    // must give none and the default 235, showing the window still works.
    for (const auto& c : cases) {
        fake.messages.clear();
        const QString kept = Text(c.edit);
        Set(c.edit, QString::fromUtf8(c.text));
        // Edit41 = 0 only divides by zero when CheckBox6 is on, so it is checked for that case and
        // cleared again afterwards.
        if (QString(c.edit) == "Edit41") window->CheckBox6->setChecked(true);
        Command([&] { window->Button2Click(nullptr); });
        EXPECT_EQ(fake.MessageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.edit << " " << c.text;
        Set(c.edit, kept);
        window->CheckBox6->setChecked(false);
        fake.messages.clear();
        Command([&] { window->Button2Click(nullptr); });
        EXPECT_TRUE(fake.messages.empty()) << "after " << c.edit;
        EXPECT_EQ(Text("Edit45"), "235");
    }
}

TEST_F(BottleWindowTest, RoundShapeResetsTheCompressionCoefficient) {
    Set("Edit48", "1.4");
    // Choosing index 2 keeps the entered coefficient; choosing index 0 resets it to 1.
    window->RadioGroup4->selectAsUser(2);
    EXPECT_EQ(Text("Edit48"), "1.4");
    window->RadioGroup4->selectAsUser(0);
    EXPECT_EQ(Text("Edit48"), "1");
}

TEST_F(BottleWindowTest, TurnedOrientationFallsBackForRoundBottles) {
    // The default bottle is round, so orientation index 3 falls back to 2 after the calculation.
    window->RadioGroup5->setItemIndex(3);
    window->Button2Click(nullptr);
    EXPECT_EQ(window->RadioGroup5->itemIndex(), 2);
}

// An elliptic bottle with coefficient 1.3 and orientation 3, with CheckBox13 on, gets an angle
// that is a multiple of 9, while the box height stays 201 and the profile height stays 200.
TEST_F(BottleWindowTest, BestAngleOfTheEnteredDesignLeavesItsHeightsUnscaled) {
    window->RadioGroup4->setItemIndex(2);  // elliptic
    Set("Edit48", "1.3");
    window->RadioGroup5->setItemIndex(3);
    window->CheckBox13->setChecked(true);
    window->Button2Click(nullptr);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(Text("Edit47"), "201");
    const double angle = StrToFloat(Text("Edit50"));
    EXPECT_EQ(std::fmod(angle, 9.0), 0.0);  // one of 0, 9, ..., 90 degrees
    EXPECT_DOUBLE_EQ(window->model().profile.h, 200);
}
