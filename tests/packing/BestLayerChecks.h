#pragma once
// What is wrong with a drawn or saved layer, from its boxes alone: each box is the box one way or the
// other as its turned flag says, lies on the pallet, and overlaps no other. Empty when nothing is.
#include <string>
#include <vector>

#include "packing/BestLayer.h"

inline std::string BestLayerFault(const std::vector<rz::BestLayerBox>& boxes, double palletLength, double palletWidth,
                                  double boxLength, double boxWidth) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const rz::TBoxPlacement& a = boxes[i].at;
        const double along = boxes[i].turned ? boxWidth : boxLength;
        const double across = boxes[i].turned ? boxLength : boxWidth;
        if (a.W != along || a.H != across) return "box " + std::to_string(i) + " has the wrong size or turn";
        if (a.X < 0 || a.Y < 0 || a.X + a.W > palletLength || a.Y + a.H > palletWidth)
            return "box " + std::to_string(i) + " overhangs the pallet";
        for (std::size_t j = 0; j < i; ++j) {
            const rz::TBoxPlacement& b = boxes[j].at;
            if (a.X < b.X + b.W && b.X < a.X + a.W && a.Y < b.Y + b.H && b.Y < a.Y + a.H)
                return "boxes " + std::to_string(j) + " and " + std::to_string(i) + " overlap";
        }
    }
    return "";
}
