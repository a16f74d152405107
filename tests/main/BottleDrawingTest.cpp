#include <QColor>

#include "main/BottleWindowFixture.h"
#include "platform/Canvas.h"
#include "platform/ImageView.h"

using namespace rz;

namespace {
QColor Pixel(rz::ImageView* image, int x, int y) { return image->picture().pixelColor(x, y); }
bool IsRed(const QColor& c) { return c == Colors::Red; }
bool IsGreen(const QColor& c) { return c == Colors::Green; }
}  // namespace

// Default bottle on the 97 x 201 picture: s = 97 / 136, cx = 48 (48.5 rounds to even).
TEST_F(BottleWindowTest, OutlineDomeAndLevelOfTheDefaultsOnImage2) {
    window->Button2Click(nullptr);
    ImageView* image = window->Image2;
    // Left and right body lines at x = 48 -/+ 21, between the bottom (row 143) and h1 (row 64).
    EXPECT_TRUE(IsRed(Pixel(image, 27, 120)));
    EXPECT_TRUE(IsRed(Pixel(image, 69, 120)));
    EXPECT_TRUE(IsRed(Pixel(image, 48, 143)));  // bottom line
    // The dome rises 7 mm: its top is at row Round(193 s) = 138.
    EXPECT_TRUE(IsRed(Pixel(image, 48, 138)));
    EXPECT_EQ(Pixel(image, 48, 140), Colors::BtnFace);
    // The neck: 24 mm wide from row 0 to h2 (row 29), edges at x = 48 -/+ 9 (from the shoulder).
    EXPECT_TRUE(IsRed(Pixel(image, 48, 0)));
    // Level of 0.25 l at y = 130.2 mm, half width 22.13 mm: row 50, x from 32 to 64.
    EXPECT_TRUE(IsGreen(Pixel(image, 48, 50)));
    EXPECT_TRUE(IsGreen(Pixel(image, 33, 50)));
    EXPECT_FALSE(IsGreen(Pixel(image, 48, 49)));
    EXPECT_FALSE(IsGreen(Pixel(image, 48, 51)));
}

TEST_F(BottleWindowTest, FlatBottomDrawsNoDome) {
    Set("Edit11", "0");
    window->Button7Click();
    EXPECT_EQ(Pixel(window->Image2, 48, 138), Colors::BtnFace);
}

TEST_F(BottleWindowTest, OutlineIsSymmetric) {
    window->Button7Click();
    const QImage& picture = window->Image2->picture();
    const int w = picture.width();
    // The body mirrors about cx = 48, the neck and shoulders about w / 2: allow one pixel.
    auto red = [&](int x, int y) { return x >= 0 && x < w && IsRed(picture.pixelColor(x, y)); };
    int unmatched = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < w; ++x)
            if (red(x, y) && !red(w - 1 - x, y) && !red(w - x, y) && !red(w - 2 - x, y)) ++unmatched;
    EXPECT_EQ(unmatched, 0);
}

TEST_F(BottleWindowTest, AWiderVariantOnImage3KeepsItsNeck) {
    window->Button2Click(nullptr);
    window->Img3(0, 1);
    const QImage narrow = window->Image3->picture();
    window->Img3(0.3, 1);
    const QImage wide = window->Image3->picture();
    auto leftmostRed = [](const QImage& img, int y) {
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == Colors::Red) return x;
        return -1;
    };
    const int row = 150;  // in the body on both pictures
    EXPECT_LT(leftmostRed(wide, row), leftmostRed(narrow, row));
}

TEST_F(BottleWindowTest, FlatBottleSeenFromTheSideIsStraight) {
    window->RadioGroup4->setItemIndex(3);
    window->RadioGroup6->setItemIndex(1);
    Set("Edit3", "40");
    Set("Edit5", "60");
    window->Button7Click();
    const QImage& picture = window->Image2->picture();
    auto leftmostRed = [&](int y) {
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == Colors::Red) return x;
        return -1;
    };
    EXPECT_EQ(leftmostRed(140), leftmostRed(110));
}
