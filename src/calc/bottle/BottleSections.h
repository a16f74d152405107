#pragma once
// The parts of the bottle's surfaces and volumes that the full geometry and the quick volume
// comparison share. Both must round alike, so they compute these parts with the same expressions.
#include <numbers>

#include "bottle/BottleGeometry.h"
#include "platform/CheckedMath.h"

namespace rz::sections {

inline constexpr double Pi = std::numbers::pi;

// Surface of body section i (0..3, from station i to i + 1), mm²; a section widening faster than
// it rises adds none.
[[gnu::always_inline]] inline double BodySectionArea(const BottleProfile& p, const SectionConstants& constants, int i) {
    const double k = p.k;
    const double D1 = p.D[0];
    const double Da = p.D[i], Db = p.D[i + 1];
    const double dh = p.H[i + 1] - p.H[i];
    const double dD = Da - Db;
    const double mean = dh * (Da + Db) / 2;
    const double q = mean * mean + constants.halfToFourth[i] - constants.halfToFourth[i + 1];
    if (q < 0) return 0;
    switch (p.Shape) {
        case ShapeRectangular:
            return (Da + Db) * (Sqrt(dh * dh - k * k * dD * dD) + k * Sqrt(dh * dh - dD * dD));
        case ShapeFlat:
            return dh * (Da + Db) + 2 * k * D1 * Sqrt(dh * dh - dD * dD);
        default:
            return Pi * k * Sqrt(q);
    }
}

// Surface of the four body sections, mm².
[[gnu::always_inline]] inline double BodyArea(const BottleProfile& p, const SectionConstants& constants) {
    double area = 0;
    for (int i = 0; i < 4; ++i) area += BodySectionArea(p, constants, i);
    return area;
}

// Outer volume of body section i (0..3), mm³.
[[gnu::always_inline]] inline double BodySectionOuterVolume(const BottleProfile& p, int i) {
    const double k = p.k;
    const double Da = p.D[i], Db = p.D[i + 1];
    const double dh = p.H[i + 1] - p.H[i];
    const double dD = Da - Db;
    switch (p.Shape) {
        case ShapeRectangular:
            return k / 3 * dh * (Da * Da + Da * Db + Db * Db);
        case ShapeFlat:
            return k * dh * p.D[0] * (Da + Db) / 2;
        default:
            return Pi * k * dh * (Da * Db + dD * dD / 3) / 4;
    }
}

// Outer volume of the four body sections, mm³.
[[gnu::always_inline]] inline double BodyOuterVolume(const BottleProfile& p) {
    double outer = 0;
    for (int i = 0; i < 4; ++i) outer += BodySectionOuterVolume(p, i);
    return outer;
}

[[gnu::always_inline]] inline double NeckArea(const BottleProfile& p) { return 2 * Pi * p.D[5] * (p.h - p.H[5]); }

[[gnu::always_inline]] inline double NeckVolume(const BottleProfile& p, double neckArea) {
    const double D6 = p.D[5];
    return Pi / 4 * D6 * D6 * (p.h - p.H[5]) - neckArea * p.t;
}

// Volume of the domed push-up, mm³, for the sphere radius the surfaces computed.
[[gnu::always_inline]] inline double DomeVolume(const BottleProfile& p, double domeRadius) {
    return Pi / 3 * p.hb * p.hb * (3 * domeRadius - p.hb) * p.k;
}

// Volume of revolution, mm³, of the arc of radius R about the centre (c, h1) from h1 up to h2,
// stretched by k, from the arc's sine u = b / R and its angle phi.
[[gnu::always_inline]] inline double RevolvedArcVolume(const BottleProfile& p, double R, double u, double phi,
                                                       double c) {
    const double b = p.H[5] - p.H[4];
    const double arcTerm = 0.5 * u * Sqrt(1 - u * u) + 0.5 * phi;
    return Pi * p.k * (R * R * b + c * c * b + 2 * R * R * c * arcTerm - b * b * b / 3);
}

// Shoulder volume, mm³, from its arc radius R, the arc's sine u = b / R, its angle phi and the
// shoulder surface.
[[gnu::always_inline]] inline double ShoulderVolume(const BottleProfile& p, double R, double u, double phi,
                                                    double shoulderArea) {
    return RevolvedArcVolume(p, R, u, phi, p.D[4] / 2 - R) - shoulderArea * p.t;
}

[[gnu::always_inline]] inline double ShoulderArea(const BottleProfile& p, double F, double R, double phi) {
    const double b = p.H[5] - p.H[4];
    return 2 * Pi * R * F * (b + (p.D[4] / 2 - R) * phi);
}

}  // namespace rz::sections
