#pragma once
// The most identical boxes on one pallet layer (the manufacturer's pallet loading problem): boxes
// l × w, each lying either way round, on an L × W pallet, sizes in whole millimetres.
//
// The layer starts from the palletizer's three-block count (PalletBoxCountPerLayer), and is never worse.
// Then, unless that count already meets the upper bound, a recursive partitioning search looks for more:
// first rectangles cut into two or five blocks, then L-shaped pieces as well (see LayerSearch.h). The
// search stops as soon as a pattern meets the bound.
//
// Pure computation, reentrant: it may run on any thread, and several at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "packing/LayerPlacement.h"

namespace rz {

struct LayerSizes {
    int palletLength = 0, palletWidth = 0;  // x and y of the placements
    int boxLength = 0, boxWidth = 0;        // a box not turned lies with its length along x
};

// Sides beyond this are taken as this (100 m).
constexpr int kMaxLayerSide = 100'000;
// A layer that could hold more boxes than this is not searched (the palletizer counts per layer in 16 bits).
constexpr std::int64_t kMaxLayerBoxes = 65'535;

// The caller's sizes in whole millimetres: the box outer size up to the next millimetre, the pallet down,
// since a box must fit. A size within a micrometre of a whole millimetre is taken as that millimetre,
// so that arithmetic noise adds none. NaN and sizes of zero or less give 0.
LayerSizes WholeMillimetreSizes(double palletLength, double palletWidth, double boxLength, double boxWidth);

enum class LayerMethod {
    FiveBlock,  // rectangles only: guillotine and five-block cuts
    LShapes,    // and L-shaped pieces
};

enum class LayerStop {
    Finished,   // the whole search ran: no pattern of the method holds more
    TimeLimit,  // the best pattern found before the time limit (or the search's memory limit)
    Cancelled,  // the best pattern found before the cancel flag was set
    // L-shapes did not find a pattern between the best and the upper bound within a fixed number of splits
    // (the search for the bound itself has none)
    SplitLimit,
    TooLarge,  // too many boxes or sizes to search: the three-block pattern
};

enum class LayerSource { ThreeBlock, FiveBlock, LShapes };

struct LayerOptions {
    std::chrono::milliseconds timeLimit{2000};
    // Read now and then while searching; set it from another thread to stop early.
    const std::atomic<bool>* cancel = nullptr;
    LayerMethod method = LayerMethod::LShapes;
};

struct LayerSolution {
    std::int64_t perLayer = 0;    // boxes in the layer: placements.size(), except when TooLarge
    std::int64_t upperBound = 0;  // the smaller of the two bounds below: no pattern holds more
    std::int64_t areaBound = 0;   // ⌊LW / lw⌋
    std::int64_t barnesBound = 0;
    // PalletBoxCountPerLayer's count for these sizes (without its 255-row and 16-bit limits)
    std::int64_t threeBlock = 0;
    // The boxes, sorted by y, then x. Empty when TooLarge and more than kMaxLayerBoxes would fit.
    std::vector<LayerPlacement> placements;
    bool complete = true;  // false: stopped early (see LayerStop); a better pattern may exist
    LayerStop stop = LayerStop::Finished;
    LayerSource source = LayerSource::ThreeBlock;  // which stage found the pattern returned
};

LayerSolution SolvePalletLayer(const LayerSizes& sizes, const LayerOptions& options = {});

}  // namespace rz
