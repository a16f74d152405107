#pragma once
// The densest layer where a cost or the palletizer uses it in place of the three-block count: the
// layer of the best layer window's search (SolveDensestLayer), on the pallet turned the way the
// palletizer turns it, never below the three-block count of the real sizes. Pure and safe on several
// threads; solutions are remembered by their whole-millimetre sizes, since the search of the diameter
// prices many boxes that round to the same millimetres.
#include <cstdint>

#include "packing/BestLayer.h"
#include "packing/PalletLoading.h"
#include "packing/PalletizerLayout.h"

namespace rz {

// SolveDensestLayer for these sizes, computed once.
LayerSolution CachedDensestLayer(const LayerSizes& sizes);

// Boxes in one layer when the densest layer counts, for the outer box length and width. With the
// interlock the layer must hold boxes both ways round, as the three-block rule asks: a densest layer
// with all its boxes one way gives way to the interlocked three-block count.
std::int64_t DensestLayerBoxes(double palletLength, double palletWidth, double boxLength, double boxWidth,
                               bool interlock);

// The palletizer's pallet, box and three-block layer, for the search of the densest layer.
BestLayerRequest ThreeBlockRequest(const PalletLayout& layout, double boxLength, double boxWidth);

// The palletizer's layout with the densest layer: the pallet turned as for the three-block layer, the
// boxes of the densest layer (those lying lengthwise first, then the turned ones), its count per layer
// and on the pallet. Raises EBoxCountOutOfRange as LayOutPallet does.
PalletLayout LayOutDensestPallet(double palletLength, double palletWidth, double usableHeight, double boxLength,
                                 double boxWidth, double boxHeight);

}  // namespace rz
