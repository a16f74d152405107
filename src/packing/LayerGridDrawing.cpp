/*
 * Draws a top view of one pallet layer into a QImage: the pallet outline fitted inside a 10-pixel
 * margin, then a grid of unturned boxes from its corner, with every rectangle placed by one scale.
 */
#include "packing/LayerGridDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

namespace rz {
namespace {

const QColor kBoxFill{168, 214, 255};
// Boxes narrower than this many pixels merge into one area instead of millions of rectangles.
constexpr double kSmallestDrawnBox = 2.0;

bool Positive(double x) { return x > 0 && std::isfinite(x); }

}  // namespace

bool DrawLayerGridPicture(QImage& picture, double palletLength, double palletWidth, double boxLength, double boxWidth) {
    if (picture.isNull() || !Positive(boxLength) || !Positive(boxWidth)) return false;
    // A pallet of no size is outside what the main window can hold; it draws nothing either.
    if (!Positive(palletLength) || !Positive(palletWidth)) return false;
    picture.fill(Qt::white);
    const int wi = picture.width(), hi = picture.height();
    // Pixels per mm, taken from the tighter side after the margins: a 620 x 420 image and a 1200 x
    // 800 pallet give min(0.5, 0.5) = 0.5, which centres the pallet at 10, 10.
    const double s = std::min((wi - 20) / palletLength, (hi - 20) / palletWidth);
    // An image 20 pixels or less on a side gives a scale of 0 or less; the picture stays white and
    // still counts as drawn.
    if (!(s > 0)) return true;
    const int r = PixelOf(s * palletLength), t = PixelOf(s * palletWidth);
    const int x0 = (wi - r) / 2, y0 = (hi - t) / 2;

    Canvas canvas(picture);
    canvas.pen = {Colors::Black, 1};
    canvas.brush = {Colors::White, Qt::SolidPattern};
    canvas.Rectangle(x0, y0, x0 + r, y0 + t);

    const double columns = std::trunc(palletLength / boxLength), rows = std::trunc(palletWidth / boxWidth);
    if (columns < 1 || rows < 1) return true;
    canvas.pen = {Colors::Navy, 1};
    canvas.brush = {kBoxFill, Qt::SolidPattern};
    // Boxes under 2 pixels on a side become one rectangle covering the filled part of the grid.
    if (boxLength * s < kSmallestDrawnBox || boxWidth * s < kSmallestDrawnBox) {
        canvas.Rectangle(x0, y0, x0 + PixelOf(columns * boxLength * s), y0 + PixelOf(rows * boxWidth * s));
        return true;
    }
    // Each edge is scaled from its own box index, so neighbouring boxes share an edge exactly.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            canvas.Rectangle(x0 + PixelOf(i * boxLength * s), y0 + PixelOf(j * boxWidth * s),
                             x0 + PixelOf((i + 1) * boxLength * s), y0 + PixelOf((j + 1) * boxWidth * s));
    return true;
}

}  // namespace rz
