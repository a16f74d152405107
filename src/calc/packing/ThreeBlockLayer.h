#pragma once
// The three-block layer of PalletBoxCountPerLayer on whole-millimetre sizes, as a pattern: k lengthwise
// rows (box length along the pallet length), crosswise boxes in the strip beside them, a crosswise band
// over the rest of the pallet width.
#include <cstdint>
#include <vector>

#include "packing/LayerPlacement.h"

namespace rz {

struct ThreeBlockChoice {
    std::int64_t count = 0;
    int rows = 0;  // k
};

// The count for every row count k, the largest k winning ties, as the palletizer's count chooses.
ThreeBlockChoice BestThreeBlock(int palletLength, int palletWidth, int boxLength, int boxWidth);

// The boxes of the pattern with `rows` lengthwise rows.
std::vector<LayerPlacement> ThreeBlockPlacements(int palletLength, int palletWidth, int boxLength, int boxWidth,
                                                 int rows);

}  // namespace rz
