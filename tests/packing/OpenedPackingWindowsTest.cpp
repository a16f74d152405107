// The bottles-in-box and lattice windows open from the main window's buttons after a full
// calculation, with what the main window holds.
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "main/BottleWindowFixture.h"
#include "packing/FasovshikLayout.h"
#include "packing/PreviewForm.h"

using namespace rz;

namespace {

// EXPECT_NE only records a failure, so a dialog that is not an InspectableWindow yields an empty
// object and the class check after it fails.
QJsonObject Described(QDialog* dialog) {
    auto* window = dynamic_cast<InspectableWindow*>(dialog);
    EXPECT_NE(window, nullptr);
    return window ? window->Inspect() : QJsonObject();
}

// Edit1 holds the bottle height, and with CheckBox10 unchecked the layout is loose, as the summary
// says. The calculated box is 4 × 60.5 + 3 = 245, 3 × 60.5 + 2 = 183.5, shown as 184, and 190 + 1
// = 191 high.
TEST_F(BottleWindowTest, BottlesWindowTakesTheCalculatedBoxTheLargestDiameterAndTheLatticeSwitch) {
    Set("Edit7", "60.5");  // the largest of the six diameters
    Set("Edit1", "190");
    window->CheckBox10->setChecked(false);
    QJsonObject described;
    // The stub records the dialog instead of running it and returns 0 as its result.
    fake.onModal = [&](QDialog* dialog) {
        described = Described(dialog);
        return 0;
    };
    window->Button10->click();
    ASSERT_EQ(described["class"].toString(), "TFasovshikLayoutForm");
    const QJsonObject texts = described["texts"].toObject();
    // The box was sized by the calculation that ran first: 4 x 60.5 + 3 by 3 x 60.5 + 2, h + 1.
    EXPECT_EQ(texts["FBoxLengthValue"].toString(), Text("Edit45"));
    EXPECT_EQ(texts["FBoxLengthValue"].toString(), "245");
    EXPECT_EQ(texts["FBoxWidthValue"].toString(), "184");
    EXPECT_EQ(texts["FBoxHeightValue"].toString(), "191");
    EXPECT_EQ(texts["FBottleDiameterValue"].toString(), "60.5");
    EXPECT_EQ(texts["FBottleHeightValue"].toString(), "190");
    EXPECT_TRUE(texts["FSummary"].toString().startsWith("Режим: свободная укладка. В ярусе: 12 шт. (4 × 3)."));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleWindowTest, BottlesWindowReportsAShownValueOfZeroAndStillOpens) {
    // A manual box height under half a millimetre is calculated with, but shown as 0.
    Set("Edit45", "235");
    Set("Edit46", "176");
    // The label shows 0, and the bottles window reads the label. It therefore reports the height
    // error, yet its dialog is still opened and described.
    Set("Edit47", "0.0004");
    QJsonObject described;
    fake.onModal = [&](QDialog* dialog) {
        described = Described(dialog);
        return 0;
    };
    window->Button10->click();
    ASSERT_FALSE(described.isEmpty());
    EXPECT_EQ(described["texts"].toObject()["FBoxHeightValue"].toString(), "0");
    EXPECT_EQ(described["texts"].toObject()["FSummary"].toString(), "");
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, "Поле «высота ящика» должно содержать число больше нуля.");
    EXPECT_EQ(fake.messages.back().kind, MessageKind::Error);
}

TEST_F(BottleWindowTest, LatticeWindowTakesTheBoxLessTheGapsTheChosenHeightAndTheCells) {
    struct Case {
        int heightItem;
        double height;
    };
    // Bottle height 200 + 1, h1 110 + 5, the entered 100; no selection counts as the first item.
    for (const Case& c : {Case{0, 201}, Case{1, 115}, Case{2, 100}, Case{-1, 201}}) {
        // An index of −1 means no selection.
        window->RadioGroup7->setItemIndex(c.heightItem);
        QJsonObject described;
        fake.onModal = [&](QDialog* dialog) {
            described = Described(dialog);
            return 0;
        };
        window->Button5->click();
        ASSERT_EQ(described["class"].toString(), "TPreviewForm");
        const QJsonObject values = described["values"].toObject();
        // The fixture's inner box of 235 × 176, less 5 mm on each side.
        EXPECT_EQ(values["FL"].toDouble(), 235 - 5);
        EXPECT_EQ(values["FB"].toDouble(), 176 - 5);
        EXPECT_EQ(values["FH"].toDouble(), c.height) << c.heightItem;
        EXPECT_EQ(values["FN"].toInt(), 4);
        EXPECT_EQ(values["FM"].toInt(), 3);
        EXPECT_TRUE(described["texts"].toObject()["PanelText"].toString().endsWith(
            "Продольных перегородок: 2    Поперечных перегородок: 3"));
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleWindowTest, LatticeWindowUsesTheBoxAsCalculatedNotAsRoundedForDisplay) {
    window->Button2Click(nullptr);  // the box sizes the calculation shows
    // The lattice length is 238.4, the typed 240.4 less the 2 put in Edit21, while the field
    // itself shows the rounded 240. UpDown1's position of 2 becomes FN.
    Set("Edit45", "240.4");         // typing a size switches to the manual box
    Set("Edit21", "2");
    window->UpDown1->setPosition(2);
    QJsonObject described;
    fake.onModal = [&](QDialog* dialog) {
        described = Described(dialog);
        return 0;
    };
    window->Button5->click();
    EXPECT_EQ(Text("Edit45"), "240");
    EXPECT_DOUBLE_EQ(described["values"].toObject()["FL"].toDouble(), 238.4);
    EXPECT_EQ(described["values"].toObject()["FN"].toInt(), 2);
}

TEST_F(BottleWindowTest, AFailingCalculationOpensNeitherWindow) {
    // Each click runs the calculation first. Its parse error is reported once per click, and
    // neither dialog is shown.
    Set("Edit1", "abc");
    window->Button10->click();
    window->Button5->click();
    EXPECT_EQ(fake.modalCount, 0);
    EXPECT_EQ(fake.MessageTexts(),
              (QStringList{"'abc' is not a valid floating point value", "'abc' is not a valid floating point value"}));
}

}  // namespace
