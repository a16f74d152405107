#pragma once
// How many boxes fit on one pallet layer and on the pallet, by the three-block pattern
// (lengthwise rows, an end strip of crosswise boxes, a crosswise band).
//
// Outside the usual sizes:
// - a box length or width of zero or less counts nothing: total 0, bestRows 0 (and perLayer 0);
// - at most 255 lengthwise rows are tried (the row count is 8-bit); a pallet holding more box widths
//   is counted with the best pattern of at most 255 rows, and 255 takes the place of the full-width
//   row count in the interlock rule;
// - counts too large for their type stop at the type's maximum instead of wrapping; callers that show
//   a count check it against their own type first (packing/BoxCountLimits.h).
#include <cstdint>

namespace rz {

// The best layer of one pallet orientation: its boxes (64-bit) and lengthwise row count.
struct LayerBoxCount {
    std::int64_t boxes = 0;
    int rows = 0;
};

// The layer PalletBoxCount chooses (interlock rule, smallest row count on ties).
LayerBoxCount BestLayerBoxCount(bool interlock, double palletLength, double palletWidth, double boxLength,
                                double boxWidth);
// The layer PalletBoxCountPerLayer chooses (largest row count on ties).
LayerBoxCount BestLayerBoxCountPerLayer(double palletLength, double palletWidth, double boxLength, double boxWidth);
// Whole layers of boxes of the given height in the stack height; 0 for a box height of 0 or less.
std::int64_t StackLayers(double stackHeight, double boxHeight);
// A layer's boxes times StackLayers, stopping at the 64-bit maximum instead of wrapping.
std::int64_t StackTotal(std::int64_t perLayer, double stackHeight, double boxHeight);

// The main window's count: mandatory interlock option, the smallest row count wins ties.
std::int64_t PalletBoxCount(double& bestRows, bool interlock, double palletLength, double palletWidth,
                            double stackHeight, double boxLength, double boxWidth, double boxHeight);

// The palletizer's count: no interlock, the largest row count wins ties; also the layer count.
std::int64_t PalletBoxCountPerLayer(double& bestRows, std::uint16_t& perLayer, double palletLength, double palletWidth,
                                    double stackHeight, double boxLength, double boxWidth, double boxHeight);

}  // namespace rz
