/*
 * Renders the layer grid into a new RGB888 image the size of the view and gives it to the view
 * only when drawing succeeds; a null view does nothing.
 */
#include "packing/LayerGrid.h"

#include "packing/LayerGridDrawing.h"
#include "platform/ImageView.h"

namespace rz {

void DrawLayerGrid(ImageView* Image, double PalletLength, double PalletWidth, double BoxLength, double BoxWidth) {
    if (!Image) return;
    QImage picture(Image->width(), Image->height(), QImage::Format_RGB888);
    // On failure the view keeps its previous picture.
    if (!DrawLayerGridPicture(picture, PalletLength, PalletWidth, BoxLength, BoxWidth)) return;
    Image->setPicture(picture);
}

}  // namespace rz
