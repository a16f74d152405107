#pragma once
// Surfaces, glass volume, inner volume and fill level of a bottle described by six diameters at
// six heights, a shoulder arc, a round neck and a flat or domed bottom.
#include <array>

namespace rz {

enum BottleShape { ShapeRound = 1, ShapeRectangular = 2, ShapeElliptic = 3, ShapeFlat = 4 };

// The working measures of the bottle (mm). Index 0..5 are the stations D1..D6 at H0..H5,
// where H4 = h1 (start of the shoulder) and H5 = h2 (start of the neck).
struct BottleProfile {
    int Shape = ShapeRound;
    double k = 1;   // length / width of every cross-section
    double t = 3;   // glass wall thickness
    double hb = 7;  // height of the bottom push-up; <= 0 is a flat bottom
    double h = 200;
    std::array<double, 6> H{0, 50, 70, 90, 110, 160};
    std::array<double, 6> D{58, 58, 58, 58, 58, 24};
    double Dmax = 58;
};

struct BottleGeometry {
    double AreaBody = 0, AreaBottom = 0, AreaShoulder = 0, AreaNeck = 0, AreaTotal = 0;  // mm2
    double ShoulderAngle = 0, ShoulderRadius = 0;                                        // rad, mm
    double ShoulderArcAngle = 0;  // arcsin(b / R), rad: the surface and the volume of the shoulder share it
    // Sphere radius of a domed bottom, mm, as the surfaces computed it: the volumes take it from
    // here, also when the wall changed between the two.
    double DomeRadius = 0;
    double VolBody = 0, VolDome = 0, VolShoulder = 0, VolNeck = 0;  // mm3
    double Volume = 0;                                              // litres
};

struct ShoulderArc {
    double angle;   // theta
    double radius;  // R
};

struct FillLevelResult {
    double y = 0;         // fill height above the base, mm
    double x = 0;         // half width of the bottle at that height (outer measures), mm
    bool inBody = false;  // the level lies in one of the five sections below the neck
    bool fits = true;     // false: the nominal volume exceeds the bottle, y = h
};

// Largest of the six diameters; 0 when all are 0 or negative.
double MaxDiameter(const std::array<double, 6>& D);
// F: the stretch of the dome and shoulder surfaces for a compression coefficient k.
double StretchFactor(double k);
// The arc from D5 at h1 to D6 at h2 (the drawing uses the same branches).
ShoulderArc ComputeShoulderArc(double D5, double D6, double h1, double h2);
// Sphere radius of the bottom dome.
double DomeRadius(double D1, double t, double hb);

// What the surfaces take from the diameters and the compression alone. Fitting a variant's height
// changes only the heights, so the fitting computes these once per variant, not at every step.
struct SectionConstants {
    double F = 1;                          // StretchFactor(k)
    std::array<double, 6> halfToFourth{};  // (D/2)^4 of each diameter
    // What they were computed for.
    double k = 1;
    std::array<double, 6> D{};
};
// Raises what StretchFactor raises.
SectionConstants ConstantsOf(const BottleProfile& p);
bool ConstantsFit(const SectionConstants& c, const BottleProfile& p);

// Areas (AreaBody ... AreaTotal, ShoulderAngle, ShoulderRadius) of the profile.
void ComputeSurfaces(const BottleProfile& p, BottleGeometry& g);
void ComputeSurfaces(const BottleProfile& p, const SectionConstants& c, BottleGeometry& g);
// Inner volumes from the areas already in g, with the profile's wall thickness.
void ComputeVolumes(const BottleProfile& p, BottleGeometry& g);
BottleGeometry ComputeGeometry(const BottleProfile& p);
BottleGeometry ComputeGeometry(const BottleProfile& p, const SectionConstants& c);

FillLevelResult FillLevel(const BottleProfile& p, const BottleGeometry& g, double nominalLitres);

}  // namespace rz
