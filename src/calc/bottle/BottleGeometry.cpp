/*
 * Works in two passes over one BottleGeometry: SurfacesOf fills the areas, the shoulder arc and
 * the dome radius, and VolumesOf reads those fields back, so the surfaces must be computed first.
 * SectionConstants hold what depends only on k and the diameters, and ConstantsFit tells whether
 * they still match a profile. FillLevel fills the inner volume section by section from the bottom
 * until the nominal litres are used up.
 */
#include "bottle/BottleGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bottle/BottleSections.h"
#include "platform/CheckedMath.h"

namespace rz {
namespace {

using sections::Pi;

bool RoundCrossSection(int shape) { return shape == ShapeRound || shape == ShapeElliptic; }

// Inlined into the surfaces: the height fitting computes the arc at every step.
[[gnu::always_inline]] inline ShoulderArc ShoulderArcOf(double D5, double D6, double h1, double h2) {
    // Two branches, chosen by whether the rise b reaches the radial drop a. Default profile: D5
    // 58, D6 24, b 50, a 17, so theta = atan2(100, 34) ≈ 1.243 rad and R = 50 / sin(2.486) ≈ 82
    // mm.
    const double b = h2 - h1;
    const double a = (D5 - D6) / 2;
    if (b >= a) {
        const double theta = std::atan2(2 * b, D5 - D6);
        return {theta, Div(b, std::sin(2 * theta))};
    }
    const double theta = std::atan2(D5 - D6, 2 * b);
    return {theta, Div(D5 - D6, 2 * std::sin(2 * theta))};
}

}  // namespace

double MaxDiameter(const std::array<double, 6>& D) {
    double largest = 0;
    for (double d : D) largest = std::max(largest, d);
    return largest;
}

double StretchFactor(double k) {
    // At k = 1 the root is 0 and Ln(1) / 0 would be 0/0, so F is 1 outright. For k = 2: root ≈
    // 1.732, Ln(3.732) ≈ 1.317, F ≈ 2 × (2 + 0.760) ≈ 5.52.
    if (k == 1.0) return 1.0;
    const double root = Sqrt(k * k - 1);
    return k * (k + Div(Ln(k + root), root));
}

ShoulderArc ComputeShoulderArc(double D5, double D6, double h1, double h2) { return ShoulderArcOf(D5, D6, h1, h2); }

double DomeRadius(double D1, double t, double hb) {
    // The sphere through a chord of D1 − 6t with sagitta hb: the defaults 58, 3 and 7 give a half
    // chord of 20 and R = (400 + 49) / 14 ≈ 32.1 mm.
    const double halfChord = (D1 - 6 * t) / 2;
    return Div(halfChord * halfChord + hb * hb, 2 * hb);
}

SectionConstants ConstantsOf(const BottleProfile& p) {
    SectionConstants c;
    c.F = StretchFactor(p.k);
    for (int i = 0; i < 6; ++i) c.halfToFourth[i] = std::pow(p.D[i] / 2, 4);
    c.k = p.k;
    c.D = p.D;
    return c;
}

// Exact comparison: any change to k or to a diameter invalidates the constants, while heights do
// not enter.
bool ConstantsFit(const SectionConstants& c, const BottleProfile& p) { return c.k == p.k && c.D == p.D; }

namespace {

using namespace sections;

// The surfaces and volumes are inlined into ComputeGeometry, which the height fitting calls at
// every step.
[[gnu::always_inline]] inline void SurfacesOf(const BottleProfile& p, const SectionConstants& constants,
                                              BottleGeometry& g) {
    const double F = constants.F;
    const double k = p.k;
    const double D1 = p.D[0];

    const double areaBody = BodyArea(p, constants);

    // A flat bottom is the whole cross-section; a dome leaves a ring outside its chord c plus a
    // spherical cap stretched by F. For the default round profile this is a ring of about 1385
    // plus a cap of about 1411, so roughly 2796 mm2.
    if (p.hb <= 0) {
        g.AreaBottom = RoundCrossSection(p.Shape) ? Pi / 4 * D1 * D1 * k : D1 * D1 * k;
    } else {
        const double c = D1 - 6 * p.t;
        const double Rb = DomeRadius(D1, p.t, p.hb);
        g.DomeRadius = Rb;
        const double cap = 2 * Pi * p.hb * Rb * F;
        g.AreaBottom = Checked(RoundCrossSection(p.Shape) ? Pi / 4 * k * (D1 * D1 - c * c) + cap
                                                          : k * (D1 * D1 - Pi / 4 * c * c) + cap);
    }

    g.AreaBody = Checked(areaBody);
    g.AreaNeck = Checked(NeckArea(p));

    const ShoulderArc arc = ShoulderArcOf(p.D[4], p.D[5], p.H[4], p.H[5]);
    const double b = p.H[5] - p.H[4];
    const double phi = ArcSin(Div(b, arc.radius));
    g.ShoulderAngle = arc.angle;
    g.ShoulderRadius = arc.radius;
    g.ShoulderArcAngle = phi;
    g.AreaShoulder = Checked(ShoulderArea(p, F, arc.radius, phi));

    g.AreaTotal = Checked(g.AreaBody + g.AreaBottom + g.AreaShoulder + g.AreaNeck);
}

[[gnu::always_inline]] inline void VolumesOf(const BottleProfile& p, BottleGeometry& g) {
    // The glass of the body, its area times the wall, is taken off the outer volume.
    g.VolBody = Checked(BodyOuterVolume(p) - g.AreaBody * p.t);
    g.VolDome = p.hb <= 0 ? 0 : Checked(DomeVolume(p, g.DomeRadius));
    g.VolNeck = Checked(NeckVolume(p, g.AreaNeck));

    const double R = g.ShoulderRadius;
    const double b = p.H[5] - p.H[4];
    const double u = Div(b, R);
    // arcsin(u) is the arc angle the surfaces computed from the same b and R.
    g.VolShoulder = Checked(ShoulderVolume(p, R, u, g.ShoulderArcAngle, g.AreaShoulder));

    // The dome pushes into the inside, so its volume is subtracted; the mm3 become litres.
    g.Volume = Checked((g.VolBody - g.VolDome + g.VolShoulder + g.VolNeck) / 1000000);
}

}  // namespace

void ComputeSurfaces(const BottleProfile& p, BottleGeometry& g) { ComputeSurfaces(p, ConstantsOf(p), g); }

void ComputeSurfaces(const BottleProfile& p, const SectionConstants& constants, BottleGeometry& g) {
    SurfacesOf(p, constants, g);
}

// Reads the areas, ShoulderRadius, ShoulderArcAngle and DomeRadius from g, so a ComputeSurfaces
// call must fill them first.
void ComputeVolumes(const BottleProfile& p, BottleGeometry& g) { VolumesOf(p, g); }

BottleGeometry ComputeGeometry(const BottleProfile& p) { return ComputeGeometry(p, ConstantsOf(p)); }

BottleGeometry ComputeGeometry(const BottleProfile& p, const SectionConstants& c) {
    BottleGeometry g;
    SurfacesOf(p, c, g);
    VolumesOf(p, g);
    return g;
}

FillLevelResult FillLevel(const BottleProfile& p, const BottleGeometry& g, double nominalLitres) {
    const double k = p.k, t = p.t;
    double remaining = nominalLitres * 1000000 + g.VolDome;  // the dome displaces product
    for (int j = 0; j < 5; ++j) {
        const double Da = p.D[j], Db = p.D[j + 1];
        const double dh = p.H[j + 1] - p.H[j];
        const double dD = Da - Db;
        const double ia = Da - 2 * t, ib = Db - 2 * t;
        double volume;
        // Volume of section j: rectangular sections use the inner sides, flat ones the outer Da
        // and Db across D1, and the rest an elliptic frustum on the inner diameters.
        switch (p.Shape) {
            case ShapeRectangular:
                volume = k / 3 * dh * (ia * ia + ia * ib + ib * ib);
                break;
            case ShapeFlat:
                volume = k * dh * p.D[0] * (Da + Db) / 2;
                break;
            default:
                volume = Pi * k * dh * (ia * ib + dD * dD / 3) / 4;
                break;
        }
        // The level lies in this section and is found linearly by volume share. Flat-bottomed
        // default profile, 0.05 L: 50000 ≤ π·50·52²/4 ≈ 106186, so y ≈ 23.5 mm and x = 29.
        if (remaining <= volume) {
            FillLevelResult level;
            level.y = Checked(p.H[j] + Div(remaining, volume) * dh);
            level.x = Checked(Div((Da / 2 - Db / 2) * (p.H[j + 1] - level.y), dh) + Db / 2);
            level.inBody = true;
            return level;
        }
        remaining -= volume;
    }
    FillLevelResult level;
    // Past the five sections the neck takes the rest; filling it exactly or beyond counts as not
    // fitting.
    if (remaining >= g.VolNeck) {
        level.y = p.h;
        level.x = p.D[5] / 2;
        level.fits = false;
        return level;
    }
    level.y = Checked(p.H[5] + Div(remaining, g.VolNeck) * (p.h - p.H[5]));
    level.x = p.D[5] / 2;
    return level;
}

}  // namespace rz
