#include "packing/ThreeBlockLayer.h"

namespace rz {

namespace {

// The three subs of the pattern for a row count: their box counts along the pallet length (columns)
// and across it (ranks).
struct Blocks {
    std::int64_t rowColumns = 0, rowRanks = 0;      // lengthwise boxes, box length along x
    std::int64_t stripColumns = 0, stripRanks = 0;  // crosswise boxes beside the rows
    std::int64_t bandColumns = 0, bandRanks = 0;    // crosswise boxes over the rest of the width

    Blocks(std::int64_t L, std::int64_t W, std::int64_t a, std::int64_t b, std::int64_t k) {
        if (a <= 0 || b <= 0 || L <= 0 || W <= 0) return;
        const std::int64_t depth = k * b;
        rowColumns = L / a;
        rowRanks = k;
        stripColumns = (L - rowColumns * a) / b;
        stripRanks = depth / a;
        bandColumns = L / b;
        bandRanks = (W - depth) / a;
    }

    std::int64_t Count() const { return rowColumns * rowRanks + stripColumns * stripRanks + bandColumns * bandRanks; }
};

}  // namespace

ThreeBlockChoice BestThreeBlock(int palletLength, int palletWidth, int boxLength, int boxWidth) {
    ThreeBlockChoice best;
    if (boxLength <= 0 || boxWidth <= 0 || palletLength <= 0 || palletWidth <= 0) return best;
    const int maxRows = palletWidth / boxWidth;
    for (int k = 0; k <= maxRows; ++k) {
        const std::int64_t n = Blocks(palletLength, palletWidth, boxLength, boxWidth, k).Count();
        if (n >= best.count) best = {n, k};
    }
    return best;
}

std::vector<LayerPlacement> ThreeBlockPlacements(int palletLength, int palletWidth, int boxLength, int boxWidth,
                                                 int rows) {
    std::vector<LayerPlacement> boxes;
    const Blocks p(palletLength, palletWidth, boxLength, boxWidth, rows);
    const int a = boxLength, b = boxWidth;
    // Crosswise boxes are turned unless the box is square.
    const bool crossTurned = a != b;
    boxes.reserve(static_cast<std::size_t>(p.Count()));
    for (int r = 0; r < p.rowRanks; ++r)
        for (int c = 0; c < p.rowColumns; ++c) boxes.push_back({c * a, r * b, a, b, false});
    const int stripStart = static_cast<int>(p.rowColumns) * a;
    for (int r = 0; r < p.stripRanks; ++r)
        for (int c = 0; c < p.stripColumns; ++c) boxes.push_back({stripStart + c * b, r * a, b, a, crossTurned});
    const int bandStart = rows * b;
    for (int r = 0; r < p.bandRanks; ++r)
        for (int c = 0; c < p.bandColumns; ++c) boxes.push_back({c * b, bandStart + r * a, b, a, crossTurned});
    return boxes;
}

}  // namespace rz
