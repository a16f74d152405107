#pragma once
// The palletizer's layer: which way round the pallet holds more boxes, how many a layer and the
// pallet hold, and where each box of one layer lies.
#include <cstdint>
#include <vector>

namespace rz {

// One box footprint in a pallet layer, in millimetres: the corner nearest the pallet origin and
// the extent along the rendered pallet length (W) and width (H).
struct TBoxPlacement {
    double X = 0;
    double Y = 0;
    double W = 0;
    double H = 0;
};

struct PalletLayout {
    double renderPalletLength = 0;  // the pallet sides in the chosen orientation
    double renderPalletWidth = 0;
    double opt = 0;  // lengthwise rows of the chosen pattern
    int perLayer = 0;
    int layers = 0;
    int total = 0;
    // perLayer entries: the lengthwise rows first, then the crosswise band, then the end strip.
    std::vector<TBoxPlacement> placements;
    // The first lengthwiseCount placements lie with the box length along the pallet length; the
    // others are turned (their W is the box width).
    int lengthwiseCount = 0;
    // The placements are a densest layer found by the search, not the three-block pattern of `opt`.
    bool searchedPattern = false;
};

// Height left for box layers: the stack height less the pallet's own, never below 0.
double UsableHeight(double stackHeight, double palletHeight);

// Counts both orientations of the pallet and keeps the one with more boxes (the pallet as passed
// on a tie), then lays out one layer. Pallet sides or outer box sizes of 0 or less give an empty
// layout. A layer of more than kMaxBoxesPerLayer boxes, or a pallet of more boxes or layers than an
// int holds, raises EBoxCountOutOfRange (packing/BoxCountLimits.h).
PalletLayout LayOutPallet(double palletLength, double palletWidth, double usableHeight, double boxLength,
                          double boxWidth, double boxHeight);

}  // namespace rz
