#pragma once
// The slotted box 0201 laid out flat: from the left a width panel, a length panel, a width panel, a
// length panel and the glue flap, with top and bottom flaps cut apart by slots, and its dimensions.
// One layout serves the picture (boundaries rounded to whole pixels) and the DXF (millimetres).
#include <QPointF>
#include <optional>
#include <vector>

#include "box/BlankProgram.h"
#include "box/BlankShapes.h"

namespace rz {

// Where the layout is made.
struct Blank0201Space {
    double scale = 1;     // output units per millimetre
    QPointF corner;       // the blank's top-left corner
    double unit = 1;      // output units per picture pixel, for the dimensions around the blank
    bool pixels = false;  // scaled sizes rounded to whole pixels, as the picture rounds them
};

// Panel boundaries x0 … x5, top and bottom edges, flap depth, slot half-width and the drop of the
// glue flap's edges at its free end.
struct Blank0201Frame {
    double x0 = 0, x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0;
    double y0 = 0, yb = 0;
    double fd = 0, hw = 0, gd = 0;
};

// Overall size of the blank, mm: TW = 2(L + B) + 4W + G, TH = 2W + B + H.
double Blank0201Width(const BlankSizes& sizes, double glue);
double Blank0201Height(const BlankSizes& sizes);

// L, B and H above zero, a positive overall size and nothing infinite.
bool Blank0201Drawable(const BlankSizes& sizes, double glue);

// The space of a picture of the given size; nothing when the picture stays white.
std::optional<Blank0201Space> Blank0201PictureSpace(const BlankSizes& sizes, double glue, int imageWidth,
                                                    int imageHeight);
// Millimetres at full scale with the blank's corner at (0, 0); the dimensions stand as far from
// the blank as on the window's first picture (900 × 650).
Blank0201Space Blank0201PaperSpace(const BlankSizes& sizes, double glue);

Blank0201Frame Blank0201FrameIn(const BlankSizes& sizes, double glue, const Blank0201Space& space);
// Cut lines (the outline, in the order it is cut) then crease lines.
std::vector<BlankLine> Blank0201Outline(const Blank0201Frame& frame);
// Title, outline and dimensions.
BlankDrawing LayOutBlank0201(const BlankSizes& sizes, double glue, const Blank0201Space& space);

}  // namespace rz
