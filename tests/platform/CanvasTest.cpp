/*
 * Checks the Canvas drawing wrapper by reading pixels back from white QImages, and checks its pure
 * helpers: arcs drawn counter-clockwise between two radial points, rectangles that leave out their
 * right and bottom edges, the pen position after a line, and the clamping of doubles into pixel
 * coordinates. Where pixels are checked, the Canvas lives in an inner block and is gone before the
 * image is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Canvas.h"
#include "platform/Errors.h"

using namespace rz;

namespace {
QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}
bool Black(const QImage& image, int x, int y) { return image.pixelColor(x, y) == Colors::Black; }
}  // namespace

TEST(Canvas, ArcRunsCounterClockwiseFromTheFirstRadialPointToTheSecond) {
    QImage upper = White(101, 101);
    {
        Canvas canvas(upper);
        // The box 0..100 is centred on (50,50): (100,50) lies at 0° and (0,50) at 180°, so going
        // counter-clockwise passes through 90°, the top pixel (50,0).
        canvas.Arc(0, 0, 100, 100, 100, 50, 0, 50);  // right to left through the top
    }
    EXPECT_TRUE(Black(upper, 50, 0));
    EXPECT_FALSE(Black(upper, 50, 100));

    QImage lower = White(101, 101);
    {
        Canvas canvas(lower);
        canvas.Arc(0, 0, 100, 100, 0, 50, 100, 50);  // left to right through the bottom
    }
    EXPECT_FALSE(Black(lower, 50, 0));
    EXPECT_TRUE(Black(lower, 50, 100));
}

TEST(Canvas, RadialPointsNeedNotLieOnTheCurve) {
    // Points far out on the rays give the same arc as points on the circle.
    const ArcAngles near = ArcAnglesFor(50, 50, 50, 50, 100, 50, 50, 0);
    const ArcAngles far = ArcAnglesFor(50, 50, 50, 50, 400, 50, 50, -300);
    EXPECT_EQ(near.start16, 0);
    EXPECT_EQ(near.span16, 90 * 16);
    EXPECT_EQ(far.start16, near.start16);
    EXPECT_EQ(far.span16, near.span16);
}

TEST(Canvas, RectangleLeavesOutItsRightAndBottomEdges) {
    QImage image = White(20, 20);
    {
        Canvas canvas(image);
        canvas.brush.style = Qt::NoBrush;
        // An outline from 0 to 10 covers pixels 0..9 only, so column 10 and row 10 stay white.
        canvas.Rectangle(0, 0, 10, 10);
    }
    EXPECT_TRUE(Black(image, 0, 0));
    EXPECT_TRUE(Black(image, 9, 9));
    EXPECT_FALSE(Black(image, 10, 5));
    EXPECT_FALSE(Black(image, 5, 10));
}

TEST(Canvas, LinesMoveThePen) {
    QImage image = White(20, 20);
    Canvas canvas(image);
    canvas.MoveTo(2, 3);
    canvas.LineTo(12, 3);
    EXPECT_EQ(canvas.PenPos(), QPoint(12, 3));
    canvas.TextOut(1, 1, QStringLiteral("ab"));
    EXPECT_GT(canvas.TextWidth(QStringLiteral("abc")), canvas.TextWidth(QStringLiteral("a")));
}

TEST(Canvas, PixelsOfAbsurdCoordinatesStayInRange) {
    // 2.5 maps to 2, values beyond ±10,000,000 are held at that bound, and NaN has no pixel, so it
    // raises EInvalidOp.
    EXPECT_EQ(PixelOf(2.5), 2);
    EXPECT_EQ(PixelOf(1e300), 10000000);
    EXPECT_EQ(PixelOf(-1e300), -10000000);
    EXPECT_THROW(PixelOf(std::nan("")), EInvalidOp);
    QImage image = White(20, 20);
    Canvas canvas(image);
    // The arc's box spans the clamp bounds themselves; the test passes if drawing it neither
    // throws nor crashes.
    canvas.Arc(-10000000, -10000000, 10000000, 10000000, 10000000, 0, -10000000, 0);  // far off the picture
}
