#pragma once
// The three-dimensional picture of a loaded pallet: the pallet base and every layer of boxes,
// each box a solid block with three shaded faces and black edges. There is no hidden-surface
// removal: the picture is what painting the boxes lowest layer first and, within a layer, from the
// y = 0 side outward gives, later faces covering earlier ones.
#include <cstdint>

#include "packing/IsoBox.h"
#include "packing/IsoView.h"
#include "platform/Canvas.h"

namespace rz {

// Clears the bitmap to white, fits the view to the stack space (0, 0, 0)–(L, W, U) and draws the
// pallet: its two near side panels at the corners and the stack space's floor and back walls as a
// backdrop. Returns the view every box of the picture is drawn through.
IsoView DrawPalletBase(Canvas& canvas, int widthPx, int heightPx, double boxHeight, double usableHeight,
                       double palletWidth, double palletLength, double palletHeight);

// The most boxes one picture draws. A stack of more boxes (sizes typed by mistake: a box of a
// millimetre, a stack of kilometres) would keep the window painting for minutes; its picture
// shows the pallet base alone.
inline constexpr std::int64_t kMaxDrawnStackBoxes = 1'000'000;

// The boxes the stack picture holds: layers times the boxes of the four blocks of a layer;
// saturates instead of overflowing. 0 when a size is out of range.
double StackPictureBoxCount(double boxLength, double boxWidth, double boxHeight, double usableHeight, double bestRows,
                            double palletLength, double palletWidth);

// The whole picture: the pallet base, then the layers of boxes laid out in the three-block
// pattern with `bestRows` lengthwise rows. The caller sets the pen to the boxes' base colour, the
// pen width to 1 and a solid brush.
void DrawPalletStack(Canvas& canvas, int widthPx, int heightPx, double boxLength, double boxWidth, double boxHeight,
                     double usableHeight, double bestRows, double palletLength, double palletWidth,
                     double palletHeight);

// How the boxes reach the picture; both ways give the same pixels. Back to front paints every box
// in order. Front to back paints only what the boxes nearer the viewer leave showing, which is the
// faster way for a stack of many layers, where most boxes are hidden.
enum class StackPainting { BackToFront, FrontToBack };
inline constexpr double kFrontToBackFromBoxes = 1000;  // stacks of more boxes are painted front to back

void DrawPalletStack(Canvas& canvas, int widthPx, int heightPx, double boxLength, double boxWidth, double boxHeight,
                     double usableHeight, double bestRows, double palletLength, double palletWidth, double palletHeight,
                     StackPainting painting);

}  // namespace rz
