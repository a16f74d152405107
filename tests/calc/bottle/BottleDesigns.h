#pragma once
// Bottles of the four shapes and of the measures that take the solid off its usual road, for the
// solid, mesh and drawing tests.
#include <string>
#include <vector>

#include "bottle/BottleGeometry.h"

namespace rz::test {

struct NamedProfile {
    std::string name;
    BottleProfile profile;
};

inline BottleProfile Profile(int shape, double k, std::array<double, 6> D,
                             std::array<double, 6> H = {0, 50, 70, 90, 110, 160}, double h = 200, double t = 3,
                             double hb = 7) {
    BottleProfile p;
    p.Shape = shape;
    p.k = k;
    p.D = D;
    p.H = H;
    p.h = h;
    p.t = t;
    p.hb = hb;
    p.Dmax = MaxDiameter(D);
    return p;
}

inline std::vector<NamedProfile> ShapeProfiles() {
    return {
        {"round_defaults", BottleProfile{}},
        {"rectangular", Profile(ShapeRectangular, 1.3, {50, 52, 52, 50, 50, 24})},
        {"elliptic", Profile(ShapeElliptic, 1.4, {58, 62, 62, 58, 56, 26})},
        {"flat", Profile(ShapeFlat, 1.2, {60, 62, 62, 60, 58, 24})},
    };
}

inline std::vector<NamedProfile> SolidProfiles() {
    std::vector<NamedProfile> profiles = ShapeProfiles();
    // A flat bottom; a wide low shoulder (the arc's second branch, which ends off the neck); a neck
    // narrower than 8 t, whose inner volume is below zero; a tapering body of frustums.
    profiles.push_back(
        {"flat_bottom", Profile(ShapeRound, 1, {58, 58, 58, 58, 58, 24}, {0, 50, 70, 90, 110, 160}, 200, 3, 0)});
    profiles.push_back({"wide_shoulder", Profile(ShapeRound, 1, {70, 70, 70, 70, 70, 24}, {0, 50, 70, 90, 140, 150})});
    profiles.push_back({"narrow_neck", Profile(ShapeRound, 1, {58, 58, 58, 58, 58, 20})});
    profiles.push_back(
        {"tapered", Profile(ShapeRound, 1, {52, 60, 64, 60, 56, 28}, {0, 40, 80, 100, 120, 170}, 230, 2.5, 5)});
    return profiles;
}

}  // namespace rz::test
