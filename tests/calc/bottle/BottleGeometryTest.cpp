/*
 * Checks the bottle geometry against numbers worked by hand. ComputeGeometry turns a BottleProfile
 * into surface areas and volumes. FillLevel takes that profile, its geometry and a product volume
 * and finds the fill height and width, so the geometry is always computed first. StretchFactor is
 * checked on its own, and measures that lead to a floating-point fault are expected to throw
 * EInvalidOp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bottle/BottleGeometry.h"
#include "platform/Errors.h"

using namespace rz;

TEST(BottleGeometry, DefaultMeasuresGiveTheKnownSurfacesVolumeAndLevel) {
    const BottleProfile p;  // the window's defaults
    const BottleGeometry g = ComputeGeometry(p);
    EXPECT_NEAR(g.AreaTotal, 36726, 1);
    EXPECT_NEAR(g.VolNeck, 0, 1e-6);  // D6 = 8 t: the neck's counted glass equals its outer volume
    EXPECT_NEAR(g.Volume, 0.2937, 0.00005);
    const FillLevelResult level = FillLevel(p, g, 0.25);
    EXPECT_TRUE(level.fits);
    EXPECT_TRUE(level.inBody);
    EXPECT_NEAR(level.y, 130.2, 0.05);
    EXPECT_NEAR(level.x, 22.13, 0.005);
}

TEST(BottleGeometry, DefaultsByIndependentFormulas) {
    // Cylinder body, spherical cap bottom, shoulder arc of the first branch, neck.
    const double pi = std::numbers::pi;
    const BottleGeometry g = ComputeGeometry(BottleProfile{});
    EXPECT_NEAR(g.AreaBody, pi * 58 * 110, 1e-6);
    // The spherical cap's radius from its half-width 20 and height 7: R = (a² + h²) / 2h.
    const double Rb = (20.0 * 20 + 49) / 14;
    EXPECT_NEAR(g.AreaBottom, pi / 4 * (58 * 58 - 40 * 40) + 2 * pi * 7 * Rb, 1e-6);
    EXPECT_NEAR(g.VolDome, pi / 3 * 49 * (3 * Rb - 7), 1e-6);
    EXPECT_NEAR(g.AreaNeck, 2 * pi * 24 * 40, 1e-9);
    const double theta = std::atan2(100, 34);
    EXPECT_NEAR(g.ShoulderAngle, theta, 1e-12);
    EXPECT_NEAR(g.ShoulderRadius, 50 / std::sin(2 * theta), 1e-9);
}

TEST(BottleGeometry, StretchFactor) {
    EXPECT_EQ(StretchFactor(1.0), 1.0);
    // Exactly 1 is handled apart and gives 1, while 1.0001 already gives about 2.
    EXPECT_NEAR(StretchFactor(1.0001), 2.0, 0.03);
    EXPECT_NEAR(StretchFactor(2), 2 * (2 + std::log(2 + std::sqrt(3.0)) / std::sqrt(3.0)), 1e-12);
    EXPECT_THROW(StretchFactor(0.9), EInvalidOp);
}

TEST(BottleGeometry, ASectionWideningFasterThanItRisesAddsNoSurfaceButKeepsItsVolume) {
    BottleProfile p;
    p.hb = 0;
    p.D = {20, 200, 200, 200, 58, 24};  // first section: q < 0
    p.H = {0, 1, 70, 90, 110, 160};
    const BottleGeometry g = ComputeGeometry(p);
    const double pi = std::numbers::pi;
    // The first section, widening from 20 to 200 over 1 mm, adds no area; the terms are the
    // cylinders 69 and 20 high and the section narrowing from 200 to 58.
    const double expectedBody = pi * 69 * 200.0 + pi * 20 * 200.0 +
                                pi * std::sqrt(std::pow(20 * 129.0, 2) + std::pow(100.0, 4) - std::pow(29.0, 4));
    EXPECT_NEAR(g.AreaBody, expectedBody, 1e-6);
    // Each section's volume is π·h·(d1·d2 + (d2 − d1)²/3)/4, the frustum in diameters; the body's
    // volume is this outer volume less the glass, area times t.
    const double outer = pi * 1 * (20 * 200 + 180.0 * 180 / 3) / 4 + pi * 69 * 200 * 200 / 4 + pi * 20 * 200 * 200 / 4 +
                         pi * 20 * (200 * 58 + 142.0 * 142 / 3) / 4;
    EXPECT_NEAR(g.VolBody, outer - g.AreaBody * p.t, 1e-6);
}

TEST(BottleGeometry, FlatBottomHasNoDomeAndFillsFromTheBase) {
    BottleProfile p;
    p.hb = 0;
    const BottleGeometry g = ComputeGeometry(p);
    // With hb = 0 the dome is exactly zero and the bottom is only the base disc.
    EXPECT_EQ(g.VolDome, 0);
    EXPECT_NEAR(g.AreaBottom, std::numbers::pi / 4 * 58 * 58, 1e-9);
    const FillLevelResult empty = FillLevel(p, g, 0);
    EXPECT_EQ(empty.y, 0);
}

TEST(BottleGeometry, ZeroNominalVolumeSitsOnTheDome) {
    const BottleProfile p;
    const BottleGeometry g = ComputeGeometry(p);
    const FillLevelResult level = FillLevel(p, g, 0);
    const double firstSection = std::numbers::pi * 50 * 52 * 52 / 4;
    // With nothing filled, the dome's volume alone raises the level: it is spread over a 52 mm
    // wide section 50 high, 58 less twice the 3 mm wall.
    EXPECT_NEAR(level.y, g.VolDome / firstSection * 50, 1e-9);
}

TEST(BottleGeometry, TooMuchProductPutsTheLevelAtTheTop) {
    const BottleProfile p;
    const BottleGeometry g = ComputeGeometry(p);
    const FillLevelResult level = FillLevel(p, g, 0.5);
    EXPECT_FALSE(level.fits);
    // Product that does not fit pins the level at the full height h, 200 for the defaults.
    EXPECT_EQ(level.y, 200);
}

TEST(BottleGeometry, FloatingPointFaultsStopTheComputation) {
    struct Case {
        const char* what;
        void (*change)(BottleProfile&);
    } cases[] = {
        {"k below 1", [](BottleProfile& p) { p.k = 0.5; }},
        {"flat shoulder with equal diameters",
         [](BottleProfile& p) {
             p.D[4] = p.D[5] = 24;
             p.H[5] = p.H[4];
         }},
        {"rectangular section changing faster than it rises",
         [](BottleProfile& p) {
             p.Shape = ShapeRectangular;
             p.D[0] = 80;
             p.H[1] = 5;
         }},
        {"flat bottle section changing faster than it rises",
         [](BottleProfile& p) {
             p.Shape = ShapeFlat;
             p.D[0] = 80;
             p.H[1] = 5;
         }},
    };
    // Each case starts from the defaults and changes only what its name says, so the throw comes
    // from that change.
    for (const auto& c : cases) {
        BottleProfile p;
        c.change(p);
        EXPECT_THROW(ComputeGeometry(p), EInvalidOp) << c.what;
    }
}

TEST(BottleGeometry, ShapesDifferOnlyInTheirCrossSection) {
    BottleProfile round;
    BottleProfile rect = round;
    rect.Shape = ShapeRectangular;
    BottleProfile flat = round;
    flat.Shape = ShapeFlat;
    flat.k = rect.k = 1;
    const BottleGeometry gr = ComputeGeometry(rect);
    const BottleGeometry gf = ComputeGeometry(flat);
    // A square 58 x 58 body: 4 sides of 58 x 110.
    EXPECT_NEAR(gr.AreaBody, 2 * 58 * 2 * 110.0, 1e-9);
    // With k = 1 the flat bottle's body has the same area as the square one.
    EXPECT_NEAR(gf.AreaBody, gr.AreaBody, 1e-9);
    // A square section holds more than the circle of the same width inside it.
    EXPECT_GT(gr.Volume, ComputeGeometry(round).Volume);
}
