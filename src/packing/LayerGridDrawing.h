#pragma once
// The plan of one pallet layer as the main window shows it: the pallet outline and the boxes in
// a plain grid of rows and columns, all in one orientation (not the mixed pattern the pallet
// count uses).
#include <QImage>

namespace rz {

// Fills the picture white and draws the layer, fitted with a margin of 10 pixels. Does nothing,
// leaving the picture as it was, when a side of the box or of the pallet is 0 or less.
// Returns whether it drew.
bool DrawLayerGridPicture(QImage& picture, double palletLength, double palletWidth, double boxLength, double boxWidth);

}  // namespace rz
