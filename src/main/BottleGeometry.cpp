/*
 * Computes a bottle's surface areas, capacity and fill level from its profile: six diameters D at
 * heights H, the neck top h, wall thickness t, dome height hb, the shape and the factor k.
 * ComputeGeometry runs ComputeSurfaces before ComputeVolumes, and that order is required: the
 * volumes subtract area times t for the glass and reuse the dome radius and shoulder arc stored in
 * g. SectionConstants caches the stretch factor and the fourth powers of the half-diameters, and
 * ConstantsFit tells whether a cache still matches a profile. FillLevel walks the sections upwards
 * until the nominal volume fits.
 */
#include "main/BottleGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/CheckedMath.h"

namespace rz {
namespace {

constexpr double Pi = std::numbers::pi;

bool RoundCrossSection(int shape) { return shape == ShapeRound || shape == ShapeElliptic; }

}  // namespace

double MaxDiameter(const std::array<double, 6>& D) {
    double largest = 0;
    // Starting from 0 means that an array with no positive entry gives 0.
    for (double d : D) largest = std::max(largest, d);
    return largest;
}

double StretchFactor(double k) {
    // Exactly 1 returns 1 because the formula's root would be zero and the division undefined. For
    // k = 2: root ≈ 1.732, ln(3.732)/1.732 ≈ 0.760, so the result is 2 × 2.760 ≈ 5.52.
    if (k == 1.0) return 1.0;
    const double root = Sqrt(k * k - 1);
    return k * (k + Div(Ln(k + root), root));
}

ShoulderArc ComputeShoulderArc(double D5, double D6, double h1, double h2) {
    const double b = h2 - h1;
    const double a = (D5 - D6) / 2;
    // The angle form is chosen by whether the shoulder rise is at least half the diameter drop.
    // For D5 = 80, D6 = 30, h1 = 200, h2 = 220: b = 20 < a = 25, θ = atan2(50, 40) ≈ 0.896, sin 2θ
    // ≈ 0.976, so the radius ≈ 25.6.
    if (b >= a) {
        const double theta = std::atan2(2 * b, D5 - D6);
        return {theta, Div(b, std::sin(2 * theta))};
    }
    const double theta = std::atan2(D5 - D6, 2 * b);
    return {theta, Div(D5 - D6, 2 * std::sin(2 * theta))};
}

double DomeRadius(double D1, double t, double hb) {
    // The chord is D1 less 6t, and the result is the radius of the sphere through the chord and
    // height hb. For D1 = 60, t = 3, hb = 6: half chord 21, R = (441 + 36)/12 = 39.75.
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

// The comparison is exact, so any change in k or any diameter needs new constants.
bool ConstantsFit(const SectionConstants& c, const BottleProfile& p) { return c.k == p.k && c.D == p.D; }

void ComputeSurfaces(const BottleProfile& p, BottleGeometry& g) { ComputeSurfaces(p, ConstantsOf(p), g); }

void ComputeSurfaces(const BottleProfile& p, const SectionConstants& constants, BottleGeometry& g) {
    const double F = constants.F;
    const double k = p.k;
    const double D1 = p.D[0];

    // The area is reset because g may be reused; it then sums the four sections D[0]–D[4].
    g.AreaBody = 0;
    for (int i = 0; i < 4; ++i) {
        const double Da = p.D[i], Db = p.D[i + 1];
        const double dh = p.H[i + 1] - p.H[i];
        const double dD = Da - Db;
        const double mean = dh * (Da + Db) / 2;
        const double q = mean * mean + constants.halfToFourth[i] - constants.halfToFourth[i + 1];
        // A section whose q is negative adds no body area.
        if (q < 0) continue;
        switch (p.Shape) {
            case ShapeRectangular:
                g.AreaBody += (Da + Db) * (Sqrt(dh * dh - k * k * dD * dD) + k * Sqrt(dh * dh - dD * dD));
                break;
            case ShapeFlat:
                g.AreaBody += dh * (Da + Db) + 2 * k * D1 * Sqrt(dh * dh - dD * dD);
                break;
            default:
                g.AreaBody += Pi * k * Sqrt(q);
                break;
        }
    }

    // With no dome, the bottom is the flat cross-section: π/4·D1²·k for round or elliptic shapes,
    // D1²·k otherwise.
    if (p.hb <= 0) {
        g.AreaBottom = RoundCrossSection(p.Shape) ? Pi / 4 * D1 * D1 * k : D1 * D1 * k;
    } else {
        const double c = D1 - 6 * p.t;
        const double Rb = DomeRadius(D1, p.t, p.hb);
        // The dome radius is stored only when hb > 0; ComputeVolumes reads it only in that case.
        g.DomeRadius = Rb;
        const double cap = 2 * Pi * p.hb * Rb * F;
        g.AreaBottom = Checked(RoundCrossSection(p.Shape) ? Pi / 4 * k * (D1 * D1 - c * c) + cap
                                                          : k * (D1 * D1 - Pi / 4 * c * c) + cap);
    }

    const double D5 = p.D[4], D6 = p.D[5];
    g.AreaBody = Checked(g.AreaBody);
    g.AreaNeck = Checked(2 * Pi * D6 * (p.h - p.H[5]));

    const ShoulderArc arc = ComputeShoulderArc(D5, D6, p.H[4], p.H[5]);
    const double b = p.H[5] - p.H[4];
    // The arc angle, with sin φ = b/R, is kept for the shoulder volume.
    const double phi = ArcSin(Div(b, arc.radius));
    g.ShoulderAngle = arc.angle;
    g.ShoulderRadius = arc.radius;
    g.ShoulderArcAngle = phi;
    g.AreaShoulder = Checked(2 * Pi * arc.radius * F * (b + (D5 / 2 - arc.radius) * phi));

    g.AreaTotal = Checked(g.AreaBody + g.AreaBottom + g.AreaShoulder + g.AreaNeck);
}

void ComputeVolumes(const BottleProfile& p, BottleGeometry& g) {
    const double k = p.k;
    double outer = 0;
    for (int i = 0; i < 4; ++i) {
        const double Da = p.D[i], Db = p.D[i + 1];
        const double dh = p.H[i + 1] - p.H[i];
        const double dD = Da - Db;
        switch (p.Shape) {
            case ShapeRectangular:
                outer += k / 3 * dh * (Da * Da + Da * Db + Db * Db);
                break;
            case ShapeFlat:
                outer += k * dh * p.D[0] * (Da + Db) / 2;
                break;
            default:
                outer += Pi * k * dh * (Da * Db + dD * dD / 3) / 4;
                break;
        }
    }
    // The capacity of the body is the outer volume less the glass, taken as area times thickness.
    g.VolBody = Checked(outer - g.AreaBody * p.t);

    if (p.hb <= 0) {
        g.VolDome = 0;
    } else {
        const double Rb = g.DomeRadius;
        // This is the spherical cap volume scaled by k. For R = 39.75 and hb = 6 it is
        // π/3·36·113.25 ≈ 4269 mm³, which is subtracted at the total because the dome rises into
        // the bottle.
        g.VolDome = Checked(Pi / 3 * p.hb * p.hb * (3 * Rb - p.hb) * k);
    }

    const double D6 = p.D[5];
    g.VolNeck = Checked(Pi / 4 * D6 * D6 * (p.h - p.H[5]) - g.AreaNeck * p.t);

    const double R = g.ShoulderRadius;
    const double b = p.H[5] - p.H[4];
    const double c = p.D[4] / 2 - R;
    const double u = Div(b, R);
    // arcsin(u) is the arc angle the surfaces computed from the same b and R.
    const double arcTerm = 0.5 * u * Sqrt(1 - u * u) + 0.5 * g.ShoulderArcAngle;
    g.VolShoulder =
        Checked(Pi * k * (R * R * b + c * c * b + 2 * R * R * c * arcTerm - b * b * b / 3) - g.AreaShoulder * p.t);

    // Cubic millimetres become litres: 500,000 mm³ gives 0.5.
    g.Volume = Checked((g.VolBody - g.VolDome + g.VolShoulder + g.VolNeck) / 1000000);
}

BottleGeometry ComputeGeometry(const BottleProfile& p) { return ComputeGeometry(p, ConstantsOf(p)); }

BottleGeometry ComputeGeometry(const BottleProfile& p, const SectionConstants& c) {
    BottleGeometry g;
    ComputeSurfaces(p, c, g);
    ComputeVolumes(p, g);
    return g;
}

FillLevelResult FillLevel(const BottleProfile& p, const BottleGeometry& g, double nominalLitres) {
    const double k = p.k, t = p.t;
    // Nominal litres become cubic millimetres.
    double remaining = nominalLitres * 1000000 + g.VolDome;  // the dome displaces product
    // Five sections are walked here, the shoulder being taken as a frustum from D[4] to D[5]. The
    // volume sums above cover four sections.
    for (int j = 0; j < 5; ++j) {
        const double Da = p.D[j], Db = p.D[j + 1];
        const double dh = p.H[j + 1] - p.H[j];
        const double dD = Da - Db;
        const double ia = Da - 2 * t, ib = Db - 2 * t;
        double volume;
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
        // Within the section the level is interpolated linearly. Half the section's volume left
        // puts y halfway up, and x on the straight side at that height.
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
    // A volume that overflows the neck puts the level at the neck top and marks it as not fitting.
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
