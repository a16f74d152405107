#pragma once
// Walking a wrap-around blank program: the points each step reaches, the extent of the blank in
// millimetres, its scale and place on a picture, and where dimension labels go so that they do
// not cover each other. The same walk gives the picture (in pixels) and the DXF (in millimetres).
#include <QPoint>
#include <QPointF>
#include <optional>
#include <span>
#include <vector>

#include "box/BlankCommands.h"

namespace rz {

// Inner length L, width B and height H of the box and the board thickness W, mm.
struct BlankSizes {
    double L = 0, B = 0, H = 0, W = 0;
};

// The unit direction of a heading on the picture (y downwards): 180 is to the right, 270 down.
QPointF HeadingDirection(double heading);
// The offset direction of a heading: its direction turned a quarter turn clockwise on the picture.
QPointF OffsetDirection(double heading);

// One command as walked: for a line step `from` is where it started and `to` where it ended; for a
// dimension, flap or half circle both are the ends of the step walked before it.
struct ProgramStep {
    int index = 0;
    char command = 'L';
    int style = BlankStyle::None;
    double heading = 0;
    QPointF from, to;
    // 'D' and 'F': the step's ends moved by the offset along the offset direction.
    QPointF offsetFrom, offsetTo;
    // 'D': the offset sign chooses the side its label goes to; the measured length, mm.
    bool negativeOffset = false;
    double measured = 0;
};

// Walks the program for the sizes with `scale` output units per millimetre, starting at `origin`.
std::vector<ProgramStep> WalkBlankProgram(std::span<const BlankCommand> program, const BlankSizes& sizes, double scale,
                                          QPointF origin);

// The box around every point a walk in millimetres reaches, starting from (0, 0): the line ends
// and the offset ends of dimensions and flaps.
struct BlankExtent {
    double left = 0, top = 0, width = 0, height = 0;
};
BlankExtent ProgramExtent(std::span<const BlankCommand> program, const BlankSizes& sizes);

// The scale (pixels per mm) and the picture position of the program's origin that fit the extent
// into an image with margins; nothing when the extent is under 1 mm either way or the image
// leaves no room.
struct ProgramPlacement {
    double scale = 0;
    QPointF start;
};
std::optional<ProgramPlacement> PlaceProgram(const BlankExtent& extent, int imageWidth, int imageHeight);

// True when the sizes make a program drawable at all: L, B and H above zero, everything finite
// and an extent of at least 1 mm either way.
bool ProgramDrawable(std::span<const BlankCommand> program, const BlankSizes& sizes);

// A label's rectangle with its margin; right and bottom are the far edges.
struct LabelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
bool Overlap(const LabelBox& a, const LabelBox& b);

// The top-left corner of the label of a dimension drawn from S to V, pushed along `side` (a unit
// axis direction) until its box is clear of the boxes already placed, at most twelve tries, the
// last taken as it is. The chosen box joins `placed`.
QPoint PlaceDimensionLabel(std::vector<LabelBox>& placed, QPoint S, QPoint V, QPointF side, int textWidth,
                           int textHeight);

}  // namespace rz
