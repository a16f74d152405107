#pragma once
// How many boxes fit on one pallet layer and on the pallet, by the three-block pattern
// (lengthwise rows, an end strip of crosswise boxes, a crosswise band).
#include <cstdint>

namespace rz {

// The main window's count: mandatory interlock option, the smallest row count wins ties.
std::int64_t PalletBoxCount(double& bestRows, bool interlock, double palletLength, double palletWidth,
                            double stackHeight, double boxLength, double boxWidth, double boxHeight);

// The palletizer's count: no interlock, the largest row count wins ties; also the layer count.
std::int64_t PalletBoxCountPerLayer(double& bestRows, std::uint16_t& perLayer, double palletLength,
                                    double palletWidth, double stackHeight, double boxLength, double boxWidth,
                                    double boxHeight);

}  // namespace rz
