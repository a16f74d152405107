#pragma once
// The densest layer found for the palletizer's pallet and box, shown beside its three-block pattern.
// The search works in whole millimetres (the box rounded up, the pallet down), so its pattern always
// fits the real sizes; when that rounding costs a box and the search ends below the palletizer's own
// count, the palletizer's pattern stays the best: the best is never below the three-block count.
#include <cstdint>
#include <vector>

#include "packing/PalletLoading.h"
#include "packing/PalletizerLayout.h"

namespace rz {

// What the palletizer counted, in millimetres.
struct BestLayerRequest {
    double palletLength = 0, palletWidth = 0;  // in the orientation the palletizer draws
    double boxLength = 0, boxWidth = 0;        // outer
    // The palletizer's three-block pattern: its count and its boxes, the first lengthwiseCount not turned.
    int threeBlock = 0;
    std::vector<TBoxPlacement> threeBlockPlacements;
    int lengthwiseCount = 0;
};

struct BestLayerBox {
    TBoxPlacement at;     // W and H are the real box sides
    bool turned = false;  // the box length lies across the pallet length
};

struct BestLayer {
    int perLayer = 0;
    int threeBlock = 0;  // the palletizer's count
    // No layer of these real sizes holds more, never below perLayer.
    std::int64_t upperBound = 0;
    // False exactly when the search stopped before it could prove no layer of its sizes holds more (stop is
    // not Finished): a better layer may exist.
    bool complete = true;
    LayerStop stop = LayerStop::Finished;
    bool searched = false;  // false: the palletizer's own pattern, the search found no more
    std::vector<BestLayerBox> boxes;
};

// The best of the palletizer's pattern and the search's result for its sizes.
BestLayer BestLayerOf(const BestLayerRequest& request, const LayerSolution& solved);

// Solves on the calling thread and returns the best. Without a cancel flag in the options, the same request
// always gives the same layer.
BestLayer SolveBestLayer(const BestLayerRequest& request, const LayerOptions& options = {});

// The largest number of boxes any layer of these real sizes could hold, at least `found`: bounds worked out
// on the box rounded down and the pallet up (which every real layer also fits), and the real area bound.
std::int64_t RealSizeUpperBound(const BestLayerRequest& request, std::int64_t found);

}  // namespace rz
