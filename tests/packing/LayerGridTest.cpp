// The plan of one pallet layer: boxes in a plain grid on the pallet, drawn into the main window's
// Image5 by the full calculation when its check box asks for it.
#include <gtest/gtest.h>
#include <QImage>

#include "main/BottleWindowFixture.h"
#include "packing/LayerGrid.h"
#include "packing/LayerGridDrawing.h"
#include "packing/PackingWindowFixture.h"
#include "platform/ImageView.h"

using namespace rz;
using namespace pixels;

namespace {

const QColor kBoxFill{168, 214, 255};
const QColor kNavy{0, 0, 128};

// Image5's size, 321 x 377: scale min(301 / 1200, 357 / 1000); the pallet 301 x 251 at (10, 63).
TEST(LayerGrid, PalletOf1200By1000Takes3By3BoxesOf400By300) {
    QImage picture(321, 377, QImage::Format_RGB888);
    ASSERT_TRUE(DrawLayerGridPicture(picture, 1200, 1000, 400, 300));
    // Box corners at x = 10, 110, 211, 311 and y = 63, 138, 213, 289.
    const int xs[] = {10, 110, 211, 311}, ys[] = {63, 138, 213, 289};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(At(picture, (xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2), kBoxFill) << i << "," << j;
            EXPECT_TRUE(AnyIn(picture, Around(xs[i] + 5, ys[j]), kNavy)) << i << "," << j;
            EXPECT_TRUE(AnyIn(picture, Around(xs[i], ys[j] + 5), kNavy)) << i << "," << j;
        }
    // The last 100 mm of the pallet's width hold no box: white inside the black pallet outline.
    EXPECT_EQ(At(picture, 160, 300), QColor(Qt::white));
    EXPECT_TRUE(AnyIn(picture, Around(160, 313), Qt::black));
    EXPECT_EQ(At(picture, 5, 5), QColor(Qt::white));
    EXPECT_EQ(At(picture, 160, 50), QColor(Qt::white));
}

TEST(LayerGrid, ABoxSideOfZeroOrLessKeepsThePreviousPicture) {
    ImageView image(321, 377);
    image.picture().fill(Qt::red);
    for (const double side : {0.0, -300.0}) {
        DrawLayerGrid(&image, 1200, 1000, 400, side);
        DrawLayerGrid(&image, 1200, 1000, side, 300);
        EXPECT_EQ(image.picture().pixelColor(160, 180), QColor(Qt::red)) << side;
    }
    DrawLayerGrid(&image, 0, 1000, 400, 300);  // a pallet of no size draws nothing either
    EXPECT_EQ(image.picture().pixelColor(160, 180), QColor(Qt::red));
    DrawLayerGrid(nullptr, 1200, 1000, 400, 300);
    DrawLayerGrid(&image, 1200, 1000, 400, 300);
    EXPECT_EQ(image.picture().pixelColor(60, 100), kBoxFill);
}

TEST(LayerGrid, BoxesSmallerThanAPixelFillTheirAreaInsteadOfMillionsOfRectangles) {
    QImage picture(321, 377, QImage::Format_RGB888);
    ASSERT_TRUE(DrawLayerGridPicture(picture, 1200, 1000, 0.01, 0.01));
    EXPECT_EQ(At(picture, 160, 180), kBoxFill);
    ASSERT_TRUE(DrawLayerGridPicture(picture, 1200, 1000, 1500, 300));  // longer than the pallet
    EXPECT_EQ(CountOf(picture, kBoxFill), 0);
}

TEST_F(BottleWindowTest, FullCalculationDrawsTheLayerOfOuterBoxesWhenAsked) {
    window->Image5->picture().fill(Qt::red);
    window->Button2Click(nullptr);
    EXPECT_EQ(window->Image5->picture().pixelColor(160, 180), QColor(Qt::red));  // not asked

    window->CheckBox2->setChecked(true);
    window->Button2Click(nullptr);
    const QImage& layer = window->Image5->picture();
    ASSERT_EQ(layer.size(), QSize(321, 377));
    // Outer boxes 241 x 182 (inner 235 x 176 and 3 mm board): 4 along the pallet, 5 across it.
    const double s = 301.0 / 1200;
    EXPECT_EQ(At(layer, 10 + int(3.5 * 241 * s), 63 + int(4.5 * 182 * s)), kBoxFill);
    EXPECT_EQ(At(layer, 10 + int(4.5 * 241 * s), 63 + int(2.5 * 182 * s)), QColor(Qt::white));
    EXPECT_EQ(At(layer, 10 + int(2.5 * 241 * s), 63 + int(5.2 * 182 * s)), QColor(Qt::white));
}

}  // namespace
