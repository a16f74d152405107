// Control values entered into a parameter set as the main window takes them from a request.
#include <gtest/gtest.h>

#include "bottle/ControlValues.h"
#include "bottle/DesignFile.h"

using namespace rz;

// Each case starts from defaults with compression set to "1.5". Choosing RadioGroup4 item 0 sets
// compression to "1", while item 2 leaves the preset "1.5". Out-of-range radio items are clamped
// (9 to 2, -3 to -1), and a non-number leaves box type 0. CheckBox1 is checked by "TRUE" and by
// "2.5", and UpDown1 clamps 250 to 100.
TEST(ControlValuesTest, EachKindOfControlTakesItsValueAsTheWindowDoes) {
    struct Case {
        const char* control;
        const char* value;
        std::function<bool(const DesignParameters&)> holds;
    } cases[] = {
        {"edit1", "215", [](auto& p) { return p.height == "215"; }},  // names compared without case
        {"RadioGroup4", "0", [](auto& p) { return p.shapeIndex == 0 && p.compression == "1"; }},
        {"RadioGroup4", "2", [](auto& p) { return p.shapeIndex == 2 && p.compression == "1.5"; }},
        {"RadioGroup1", "9", [](auto& p) { return p.boxType == 2; }},
        {"RadioGroup1", "-3", [](auto& p) { return p.boxType == -1; }},
        {"RadioGroup1", "x", [](auto& p) { return p.boxType == 0; }},
        {"CheckBox1", "TRUE", [](auto& p) { return p.fixBottom; }},
        {"CheckBox1", "2.5", [](auto& p) { return p.fixBottom; }},
        {"CheckBox8", "yes", [](auto& p) { return !p.useGlass; }},
        {"UpDown1", "250", [](auto& p) { return p.cellsAlongLength == 100; }},
        {"UpDown1", "x", [](auto& p) { return p.cellsAlongLength == 4; }},
        {"UpDown4", "30", [](auto& p) { return p.turnAnglePosition == 30 && p.turnAngle == "30"; }},
        {"Edit50", "12.5", [](auto& p) { return p.turnAngle == "12.5" && p.turnAnglePosition == 0; }},
        {"Edit19", "6", [](auto& p) { return p.cellsAlongLength == 6 && !p.positionTexts[0]; }},
        {"Edit30", "abc", [](auto& p) { return p.layerCount == 7 && p.positionTexts[2] == "abc"; }},
        {"Edit45", "300", [](auto& p) { return p.boxSize[0] == "300" && p.manualBoxSize; }},
        {"Edit45", "0", [](auto& p) { return !p.manualBoxSize; }},  // no change, no typing
    };
    // Every control in the table must be accepted, so the return value must be true as well as the
    // expected change.
    for (const Case& c : cases) {
        DesignParameters p;
        p.compression = "1.5";
        EXPECT_TRUE(EnterControlValue(p, QString::fromLatin1(c.control), QString::fromUtf8(c.value)));
        EXPECT_TRUE(c.holds(p)) << c.control << "=" << c.value;
    }
}

// Names that match no input are refused and are not found. Entering them leaves the parameters
// writing the same design file as the defaults.
TEST(ControlValuesTest, ANameOfNoInputChangesNothing) {
    DesignParameters p;
    for (const char* name : {"Label68", "Button2", "Edit99", ""}) {
        EXPECT_FALSE(EnterControlValue(p, QString::fromLatin1(name), QStringLiteral("1")));
        EXPECT_FALSE(FindInputControl(QString::fromLatin1(name)).Found());
    }
    EXPECT_EQ(DesignFileContent(p), DesignFileContent(DesignParameters{}));
}
