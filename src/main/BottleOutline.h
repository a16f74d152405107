#pragma once
// The bottle's outline as a half-profile mirrored about the middle of the picture, scaled to fit:
// stations joined by straight lines, the shoulder arc, the neck, the bottom and the dome.
#include <QImage>
#include <array>

#include "bottle/BottleGeometry.h"
#include "bottle/DesignParameters.h"

namespace rz {

struct OutlineInput {
    double h = 200;
    std::array<double, 6> H{};
    std::array<double, 6> D{};  // as drawn (already multiplied by k for the front view)
    double hb = 0;
    double t = 0;
};

struct OutlinePlacement {
    double scale = 1;  // pixels per millimetre
    int cx = 0;        // centre column
    int x5 = 0, y5 = 0;
};

// Draws the outline in red on a picture filled with the button face colour.
OutlinePlacement DrawBottleOutline(QImage& picture, const OutlineInput& input);
// The green fill level line of half width x at height y of a bottle of height h.
void DrawLevelLine(QImage& picture, const OutlinePlacement& placement, double h, double y, double x);

// What drawing the outline on a picture of that size computes, without painting: the same
// placement, and the same fault where drawing it would fail.
OutlinePlacement PlaceBottleOutline(int width, int height, const OutlineInput& input);
// The level line's row and half width in pixels.
struct LevelLinePixels {
    int y = 0, halfX = 0;
};
LevelLinePixels PlaceLevelLine(const OutlinePlacement& placement, double h, double y, double x);

// The measures as the chosen view draws them, diameters scaled by 1 + kk and heights by kh.
OutlineInput DrawnMeasuresOf(const DesignParameters& parameters, double kk, double kh);
// The half width of the level line as the view draws it.
double DrawnHalfWidth(const FillLevelResult& level, double k, int viewIndex);

}  // namespace rz
