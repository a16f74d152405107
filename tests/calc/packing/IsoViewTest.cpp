// The projection of the pallet picture: turns that truncate, the isometric directions, the fit.
#include <gtest/gtest.h>

#include <cmath>

#include "packing/IsoView.h"

using namespace rz;

namespace {

void ExpectPoint(const IsoPoint& actual, double x, double y, double z) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.z, z);
}

}  // namespace

TEST(IsoView, TurnsTruncateEveryCoordinateTowardZero) {
    // cos 90° is not exactly 0: turning (10, 20) about axis 3 gives v = 20·6e-17 − 10, a hair above
    // −10, which truncates to −9 (rounding would give −10).
    ExpectPoint(RotateAboutAxis({10, 20, 30}, 3, 90), 20, -9, 30);
    // The unturned coordinate is truncated as well.
    ExpectPoint(RotateAboutAxis({1.7, 2.9, -3.9}, 1, 0), 1, 2, -3);
    // Axis 1 turns (y, z), axis 2 turns (x, z): u' = u cos + v sin, v' = v cos − u sin. sin 30° is a
    // hair below 0.5, so 100 · sin 30° truncates to 49.
    ExpectPoint(RotateAboutAxis({0, 100, 0}, 1, 30), 0, 86, -49);
    ExpectPoint(RotateAboutAxis({100, 0, 0}, 2, 30), 86, 0, -49);
    ExpectPoint(RotateAboutAxis({100, 0, 0}, 3, -30), 86, 49, 0);
}

TEST(IsoView, IsometricTransformSendsXRightDownYLeftDownZDown) {
    const IsoPoint points[] = {{1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}, {1200, 800, 1450}, {250, 4000, 30}};
    for (const IsoPoint& p : points) {
        const IsoPoint t = IsoTransform(p);
        EXPECT_NEAR(t.x, 0.7071 * (p.x - p.y), 3) << p.x << ' ' << p.y << ' ' << p.z;
        EXPECT_NEAR(t.y, 0.3536 * (p.x + p.y) + 0.866 * p.z, 3) << p.x << ' ' << p.y << ' ' << p.z;
    }
    // The same three turns as RotateAboutAxis makes them, truncations included.
    for (double x = -1000; x <= 3000; x += 377)
        for (double y = -500; y <= 2500; y += 291)
            for (double z = -300; z <= 2000; z += 233) {
                const IsoPoint turned =
                    RotateAboutAxis(RotateAboutAxis(RotateAboutAxis({x, y, z}, 1, 90), 2, 45), 1, -30);
                const IsoPoint fast = IsoTransform({x, y, z});
                ASSERT_EQ(fast.x, turned.x) << x << ' ' << y << ' ' << z;
                ASSERT_EQ(fast.y, turned.y) << x << ' ' << y << ' ' << z;
                ASSERT_EQ(fast.z, turned.z) << x << ' ' << y << ' ' << z;
            }
    // Whole numbers after every turn.
    const IsoPoint t = IsoTransform({333, 777, 555});
    EXPECT_EQ(t.x, std::trunc(t.x));
    EXPECT_EQ(t.y, std::trunc(t.y));
    EXPECT_EQ(t.z, std::trunc(t.z));
}

TEST(IsoView, FitCentresTheBoxAndLeavesTheMarginOfOnePointThree) {
    const int width = 540, height = 570;
    const IsoPoint p{0, 0, 0}, q{1200, 1000, 1450};
    const IsoView view = FitIsoView(width, height, p, q);
    int left = width, right = 0, top = height, bottom = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const QPoint pixel = view.Pixel({corner & 1 ? q.x : p.x, corner & 2 ? q.y : p.y, corner & 4 ? q.z : p.z});
        left = std::min(left, pixel.x());
        right = std::max(right, pixel.x());
        top = std::min(top, pixel.y());
        bottom = std::max(bottom, pixel.y());
    }
    EXPECT_NEAR(left + right, width, 2);
    EXPECT_NEAR(top + bottom, height, 2);
    // The tighter direction is filled to 1/1.3; the other fits inside.
    const double fillX = (right - left) / double(width), fillY = (bottom - top) / double(height);
    EXPECT_NEAR(std::max(fillX, fillY), 1 / 1.3, 0.01);
    EXPECT_LE(std::min(fillX, fillY), 1 / 1.3 + 0.01);
}

TEST(IsoView, ABoxWithoutExtentIsCentredInsteadOfDividingByZero) {
    const IsoView view = FitIsoView(300, 200, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(std::isfinite(view.scale) && view.scale > 0);
    EXPECT_EQ(view.Pixel({0, 0, 0}), QPoint(150, 100));
}

TEST(IsoView, AbsurdCoordinatesStayWithinThePixelRange) {
    const IsoView view = FitIsoView(300, 200, {0, 0, 0}, {1, 1, 1});
    const QPoint far = view.Pixel({1e300, -1e300, 1e300});
    EXPECT_LE(std::abs(far.x()), 10'000'000);
    EXPECT_LE(std::abs(far.y()), 10'000'000);
}
