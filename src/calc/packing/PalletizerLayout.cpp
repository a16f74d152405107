#include "packing/PalletizerLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "packing/BoxCountLimits.h"
#include "packing/PalletBoxCount.h"

namespace rz {
namespace {

// A count as the window's integer fields compare it: beyond their range it stops at the end instead
// of wrapping round to a wrong (even negative) number.
int IntCount(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, std::numeric_limits<int>::min(), kMaxPalletizerCount));
}

// A whole, non-negative count of steps; 0 for anything below 1 or not a number.
double Steps(double quotient) { return quotient >= 1 ? std::floor(quotient) : 0; }

// Adds boxes row by row until the layer is full. outer and inner are loop counts.
class LayerFiller {
public:
    explicit LayerFiller(PalletLayout& layout) : layout_(layout) {
        layout_.placements.reserve(static_cast<std::size_t>(layout_.perLayer));
    }
    bool Full() const { return layout_.placements.size() >= static_cast<std::size_t>(layout_.perLayer); }

    template <class Place>
    void Fill(double outer, double inner, Place&& place) {
        if (outer < 1 || inner < 1) return;
        for (double o = 0; o < outer && !Full(); ++o)
            for (double i = 0; i < inner && !Full(); ++i) layout_.placements.push_back(place(o, i));
    }

private:
    PalletLayout& layout_;
};

void PlaceBoxes(PalletLayout& layout, double a, double b) {
    const double L = layout.renderPalletLength, W = layout.renderPalletWidth;
    const double k = std::nearbyint(layout.opt);
    const double rowBoxes = Steps(L / a);
    LayerFiller filler(layout);
    // Lengthwise rows along the top edge of the plan.
    filler.Fill(k, rowBoxes, [&](double r, double c) { return TBoxPlacement{c * a, r * b, a, b}; });
    layout.lengthwiseCount = static_cast<int>(layout.placements.size());
    // The crosswise band beyond them.
    filler.Fill(Steps((W - k * b) / a), Steps(L / b), [&](double r, double c) {
        return TBoxPlacement{c * b, k * b + r * a, b, a};
    });
    // The crosswise end strip beside the rows.
    filler.Fill(Steps((L - rowBoxes * a) / b), Steps(k * b / a), [&](double c, double r) {
        return TBoxPlacement{rowBoxes * a + c * b, r * a, b, a};
    });
}

}  // namespace

double UsableHeight(double stackHeight, double palletHeight) { return std::max(0.0, stackHeight - palletHeight); }

PalletLayout LayOutPallet(double palletLength, double palletWidth, double usableHeight, double boxLength,
                          double boxWidth, double boxHeight) {
    PalletLayout layout;
    if (!(palletLength > 0) || !(palletWidth > 0) || !(boxLength > 0) || !(boxWidth > 0) || !(boxHeight > 0))
        return layout;

    double firstRows = 0, secondRows = 0;
    std::uint16_t firstPerLayer = 0, secondPerLayer = 0;
    const std::int64_t first = PalletBoxCountPerLayer(firstRows, firstPerLayer, palletLength, palletWidth, usableHeight,
                                                      boxLength, boxWidth, boxHeight);
    const std::int64_t second = PalletBoxCountPerLayer(secondRows, secondPerLayer, palletWidth, palletLength,
                                                       usableHeight, boxLength, boxWidth, boxHeight);
    // Turned only when that holds strictly more; a tie keeps the pallet as passed.
    const bool turned = IntCount(first) < IntCount(second);
    const std::int64_t total = turned ? second : first;
    layout.renderPalletLength = turned ? palletWidth : palletLength;
    layout.renderPalletWidth = turned ? palletLength : palletWidth;
    layout.opt = turned ? secondRows : firstRows;
    // The counts must fit the window's fields: a layer of more than 16 bits or a pallet beyond the
    // integer range stops here with the count, instead of a clipped or wrapped one.
    using Count = EBoxCountOutOfRange::Count;
    const std::int64_t layerBoxes =
        BestLayerBoxCountPerLayer(layout.renderPalletLength, layout.renderPalletWidth, boxLength, boxWidth).boxes;
    CheckCountAtMost(Count::BoxesInLayer, layerBoxes, kMaxBoxesPerLayer);
    CheckCountAtMost(Count::BoxesOnPallet, total, kMaxPalletizerCount);
    const std::int64_t layers = std::max<std::int64_t>(0, StackLayers(usableHeight, boxHeight));
    CheckCountAtMost(Count::Layers, layers, kMaxPalletizerCount);
    layout.perLayer = turned ? secondPerLayer : firstPerLayer;
    layout.total = static_cast<int>(total);
    layout.layers = static_cast<int>(layers);
    PlaceBoxes(layout, boxLength, boxWidth);
    return layout;
}

}  // namespace rz
