#pragma once
// The most identical boxes on one pallet layer (the manufacturer's pallet loading problem): boxes
// l × w, each lying either way round, on an L × W pallet, sizes in whole millimetres.
//
// The layer starts from the palletizer's three-block count (PalletBoxCountPerLayer), and is never worse.
// Then, unless that count already meets the upper bound, a recursive partitioning search looks for more:
// first rectangles cut into two or five blocks, then L-shaped pieces as well (see LayerSearch.h). The
// search stops as soon as a pattern meets the bound.
//
// The search is bounded by a budget of its own steps fixed here, never by a clock: the same sizes give
// the same count, pattern, bound and stop on any machine, under any load, on any thread. Only a cancel
// (a window's stop) depends on the moment, and it is marked.
//
// Pure computation, reentrant, no shared state: it may run on any thread, and several at once.
#include <atomic>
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

// The steps the search may take for one layer (see LayerSearch for what a step is). A step costs
// 0.05–0.15 µs, so the whole budget is 0.6–1.5 s of processor time; the slowest case of bench/layers' grid
// and literature instances (1140 × 1140, box 120 × 110) finishes in 10.4 million steps.
constexpr std::uint64_t kLayerWorkBudget = 12'000'000;

// Why the search ended. Every reason but Finished leaves `complete` false: a denser layer may exist, up to
// the upper bound.
enum class LayerStop {
    Finished,  // the pattern meets the upper bound, or the whole search ran: no pattern of the method holds more
    // The work budget (kLayerWorkBudget steps, or the most L-pieces the tables may hold) ran out: the best
    // pattern found by then
    WorkBudget,
    // L-shapes did not find a pattern between the best and the upper bound within a fixed number of splits
    // (the search for the bound itself has none)
    SplitLimit,
    // The cancel flag was set: the best pattern found by then. Depends on the moment: never use it in a cost.
    Cancelled,
    TooLarge,  // too many boxes (more than kMaxLayerBoxes by the bound) or sizes to search: the three-block pattern
};

// "finished", "workBudget", "splitLimit", "cancelled", "tooLarge": the stop as files and descriptions name it.
const char* LayerStopName(LayerStop stop);

enum class LayerSource { ThreeBlock, FiveBlock, LShapes };

struct LayerOptions {
    // Read now and then while searching; set it from another thread to stop early (a window's stop button).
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
    bool complete = true;  // false exactly when stop is not Finished: a better pattern may exist
    LayerStop stop = LayerStop::Finished;
    LayerSource source = LayerSource::ThreeBlock;  // which stage found the pattern returned
    std::uint64_t workSteps = 0;                   // the steps the search took, at most kLayerWorkBudget
};

LayerSolution SolvePalletLayer(const LayerSizes& sizes, const LayerOptions& options = {});

// The densest layer for a cost: the whole search of SolvePalletLayer, never cancelled, so a pure function of
// the sizes (whole millimetres; any size of zero or less gives an empty layer): the same count, placements,
// bound and stop on every call. Safe to call from several threads at once. `stop` says whether the search
// finished (the count meets the upper bound, or no pattern of its kinds holds more) or which limit ended it.
LayerSolution SolveDensestLayer(int palletLength, int palletWidth, int boxLength, int boxWidth);

}  // namespace rz
