#pragma once
// The pallet layer picture drawn into an image control of the main window.

namespace rz {
class ImageView;

// Draws the layer of boxes (outer sides, mm) on the pallet (mm) into the image at the image's
// size; with no image or a side of 0 or less the image keeps its previous picture.
void DrawLayerGrid(ImageView* Image, double PalletLength, double PalletWidth, double BoxLength, double BoxWidth);

}  // namespace rz
