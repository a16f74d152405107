#pragma once
// The plan of a box floor with its bottles: the floor outline with its size, the lattice lines
// between the cells when the box has a lattice, and every bottle as a circle centred in its cell.
#include <QImage>

namespace rz {

struct BottlePlan {
    double boxLength = 0, boxWidth = 0;  // mm
    double bottleDiameter = 0;           // mm
    int columns = 0, rows = 0;
    bool lattice = false;
};

// Cells narrower than this many pixels cannot be told apart: the floor is then filled in the
// bottles' colour instead of drawing millions of circles smaller than a pixel.
inline constexpr double kSmallestDrawnCell = 2.0;

// Draws the plan over the whole picture, fitted with a margin of 35 pixels on each side.
void DrawBottlePlan(QImage& picture, const BottlePlan& plan);

}  // namespace rz
