#pragma once
// The three-dimensional picture of a loaded pallet whose layer is any pattern of boxes (the densest
// layer found), not the three-block one: every layer the same plan, painted lowest layer first and,
// within a layer, each box before the boxes in front of it.
#include <vector>

#include "packing/PalletizerLayout.h"
#include "platform/Canvas.h"

namespace rz {

// The boxes of one layer in painting order: a box is painted before every box nearer the viewer that
// its picture may overlap (the viewer looks from the greater x and y; plan Y runs the other way). The
// indexes of `placements`.
std::vector<std::size_t> PaintingOrder(const std::vector<TBoxPlacement>& placements, double palletWidth);

// As DrawPalletStack, with the plan placements (X along the pallet length, Y from the plan's top edge)
// for every layer. The caller sets the pen to the boxes' base colour, the pen width to 1 and a solid brush.
void DrawPlacedStack(Canvas& canvas, int widthPx, int heightPx, const std::vector<TBoxPlacement>& placements,
                     double boxHeight, double usableHeight, double palletLength, double palletWidth,
                     double palletHeight);

}  // namespace rz
