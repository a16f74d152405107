#pragma once
// The plan of the best layer: the pallet, every box outlined, the boxes alternating two colours, and
// turned boxes (length across the pallet) in a colour pair of their own, with a legend below.
#include <QImage>
#include <vector>

#include "packing/BestLayer.h"
#include "platform/Canvas.h"

namespace rz {

namespace BestLayerColors {
inline const QColor TurnedEvenBox{196, 232, 170};  // light green
inline const QColor TurnedOddBox{222, 204, 246};   // light lilac
}  // namespace BestLayerColors

// Where the plan lies in a width × height picture: the pallet's corner, its drawn size and the scale.
struct BestLayerFrame {
    int x0 = 0, y0 = 0;
    int d = 0, e = 0;  // drawn pallet length and width, pixels
    double s = 0;      // pixels per millimetre
};
// False when there is no pallet to draw.
bool BestLayerFrameOf(int width, int height, double palletLength, double palletWidth, BestLayerFrame& frame);

// The box's fill: by its index and whether it is turned.
QColor BestLayerBoxColor(std::size_t index, bool turned);

QImage BestLayerPicture(int width, int height, double palletLength, double palletWidth,
                        const std::vector<BestLayerBox>& boxes);

}  // namespace rz
