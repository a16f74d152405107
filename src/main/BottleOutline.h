#pragma once
// The bottle's outline as a half-profile mirrored about the middle of the picture, scaled to fit:
// stations joined by straight lines, the shoulder arc, the neck, the bottom and the dome.
#include <QImage>
#include <array>

#include "bottle/BottleGeometry.h"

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

}  // namespace rz
