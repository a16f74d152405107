// The bottle-mass option derives the wall from the mass; the volumes that follow keep the dome of
// the surfaces computed before, with the derived wall only where the wall enters a volume.
#include <cmath>
#include <numbers>

#include "bottle/BottleGeometry.h"
#include "main/BottleWindowFixture.h"

using namespace rz;

namespace {

// The dome's volume of a bottle with the default measures (D1 58, push-up 7, k 1) for a wall t.
double DomeVolume(double t) {
    const double hb = 7, halfChord = (58 - 6 * t) / 2;
    const double radius = (halfChord * halfChord + hb * hb) / (2 * hb);
    return std::numbers::pi / 3 * hb * hb * (3 * radius - hb);
}

}  // namespace

TEST_F(BottleWindowTest, BottleMassOptionKeepsTheDomeOfTheSurfaces) {
    Set("Edit40", "35");
    window->CheckBox6->setChecked(true);
    window->Button2Click(nullptr);
    // 0.23 l is less than the nominal 0.25 l.
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Номинальный объём превосходит объём бутылки!"});

    const double area = ComputeGeometry(BottleProfile{}).AreaTotal;  // with the entered wall, 3 mm
    const double wall = 35.0 / 1000 / 200 / area * 1e9;              // glass density 200 (Edit41)
    EXPECT_EQ(Text("Edit12"), "4.8");
    EXPECT_FALSE(window->CheckBox6->isChecked());

    // Every volume with the derived wall, except the dome, which keeps the 3 mm wall's radius.
    BottleProfile derived;
    derived.t = wall;
    const double expected = ComputeGeometry(derived).Volume + (DomeVolume(wall) - DomeVolume(3)) / 1e6;
    EXPECT_NEAR(window->model().state.TargetVolume, expected, 1e-12);
    EXPECT_NEAR(expected, 0.23378, 1e-5);
    EXPECT_EQ(Text("Label5"), "0.23 л.");
}

TEST_F(BottleWindowTest, AnOverflowingResultEndsTheCalculationKeepingWhatCameBefore) {
    Set("Edit1", "1e308");
    const QString glassCostBefore = Text("Edit23");
    Command([&] { window->Button2Click(nullptr); });
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Floating point overflow"});
    EXPECT_EQ(Text("Edit23"), glassCostBefore);
    for (const char* name : {"Edit23", "Edit40", "Label60", "Label68", "Label103", "Label107", "Label5"}) {
        EXPECT_FALSE(Text(name).contains("inf")) << name;
        EXPECT_FALSE(Text(name).contains("nan")) << name;
    }
    // The window stays usable.
    fake.messages.clear();
    Set("Edit1", "200");
    Command([&] { window->Button2Click(nullptr); });
    EXPECT_TRUE(fake.messages.empty());
}
