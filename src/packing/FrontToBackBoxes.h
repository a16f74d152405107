#pragma once
// Painting a dense stack of boxes without painting what the boxes in front hide. The boxes are given
// in the reverse of the painting order (nearest the viewer first). Each box is rasterized on its own,
// exactly as the canvas paints it, and its pixels are kept only where no nearer box has set them yet,
// so the result is pixel for pixel the picture the boxes painted back to front make. A box whose
// every pixel is already set is not rasterized at all: in a stack of many layers that is most of
// them.
#include <QImage>
#include <cstdint>
#include <vector>

#include "packing/IsoBox.h"

namespace rz {

class FrontToBackBoxes {
public:
    // A picture of the given size; the boxes' base colour as the canvas pen would give it.
    FrontToBackBoxes(int width, int height, const IsoView& view, const QColor& base);
    FrontToBackBoxes(const FrontToBackBoxes&) = delete;
    FrontToBackBoxes& operator=(const FrontToBackBoxes&) = delete;

    // The next box, nearer the viewer than every box still to come.
    void Add(const IsoPoint& p, const IsoPoint& q);

    // The boxes' pixels, opaque; transparent where no box was painted. Drawn over what lay under the
    // boxes, it gives the painted picture.
    const QImage& Overlay() const { return overlay_; }

private:
    bool AllSet(const QRect& area) const;
    void Keep(const QRect& area);

    IsoView view_;
    QImage overlay_;                 // ARGB32: alpha 255 where a nearer box has set the pixel
    std::vector<std::uint8_t> set_;  // 1 where the overlay's pixel is set, row by row
    QImage scratch_;                 // RGB32: one box at a time, on the sentinel colour
    QRgb sentinel_;                  // a colour no face or edge of a box has
    Canvas canvas_;                  // on scratch_
    IsoBoxPainter painter_;
};

}  // namespace rz
