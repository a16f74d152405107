#include "packing/PalletBoxCount.h"

#include <algorithm>
#include <limits>

namespace rz {

namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinCount = std::numeric_limits<std::int64_t>::min();
constexpr int kMaxRows = std::numeric_limits<std::uint8_t>::max();

// A quotient rounded toward zero. Values beyond the 64-bit range stop at its ends (a cast would be
// undefined there), and a NaN counts nothing.
std::int64_t Trunc64(double q) {
    if (!(q == q)) return 0;
    if (q >= 9223372036854775808.0) return kMaxCount;
    if (q <= -9223372036854775808.0) return kMinCount;
    return static_cast<std::int64_t>(q);
}

std::int64_t Mul(std::int64_t x, std::int64_t y) {
    std::int64_t r;
    if (__builtin_mul_overflow(x, y, &r)) return (x < 0) != (y < 0) ? kMinCount : kMaxCount;
    return r;
}

std::int64_t Add(std::int64_t x, std::int64_t y) {
    std::int64_t r;
    if (__builtin_add_overflow(x, y, &r)) return x < 0 ? kMinCount : kMaxCount;
    return r;
}

// The parts of the pattern that do not depend on the row count, worked out once per call.
struct ThreeBlockPattern {
    double L, W, a, b;
    std::int64_t rowBoxes;         // nA: boxes in one lengthwise row
    std::int64_t endStripColumns;  // crosswise boxes across the strip beside the rows
    std::int64_t bandColumns;      // crosswise boxes across the full pallet length
    bool hasRows, hasEndStrip, hasBand;

    ThreeBlockPattern(double palletLength, double palletWidth, double boxLength, double boxWidth)
        : L(palletLength), W(palletWidth), a(boxLength), b(boxWidth) {
        rowBoxes = Trunc64(L / a);
        endStripColumns = Trunc64((L - static_cast<double>(rowBoxes) * a) / b);
        bandColumns = Trunc64(L / b);
        hasRows = W >= b;
        hasEndStrip = W >= std::min(a, b);
        hasBand = W >= a;
    }

    // kmax: the most lengthwise rows across W, within what an 8-bit row count can say.
    int MaxRows() const { return static_cast<int>(std::clamp<std::int64_t>(Trunc64(W / b), 0, kMaxRows)); }

    // The crosswise boxes of a pattern, unguarded: the interlock test of the full-width layout.
    bool HoldsCrosswise(std::uint8_t k) const {
        const double depth = k * b;
        return Mul(Trunc64((W - depth) / a), bandColumns) != 0 || Mul(Trunc64(depth / a), endStripColumns) != 0;
    }
};

// N(k): lengthwise block + end strip + crosswise band.
std::int64_t ThreeBlockCount(const ThreeBlockPattern& p, std::uint8_t k) {
    const double depth = k * p.b;
    std::int64_t n = 0;
    if (p.hasRows) n = Mul(k, p.rowBoxes);
    if (p.hasEndStrip) n = Add(n, Mul(p.endStripColumns, Trunc64(depth / p.a)));
    if (p.hasBand) n = Add(n, Mul(p.bandColumns, Trunc64((p.W - depth) / p.a)));
    return n;
}

bool InDomain(double boxLength, double boxWidth) { return boxLength > 0 && boxWidth > 0; }

}  // namespace

std::int64_t StackLayers(double stackHeight, double boxHeight) {
    if (!(boxHeight > 0)) return 0;
    return Trunc64(stackHeight / boxHeight);
}

std::int64_t StackTotal(std::int64_t perLayer, double stackHeight, double boxHeight) {
    return Mul(perLayer, StackLayers(stackHeight, boxHeight));
}

LayerBoxCount BestLayerBoxCount(bool interlock, double palletLength, double palletWidth, double boxLength,
                                double boxWidth) {
    LayerBoxCount best;
    if (!InDomain(boxLength, boxWidth)) return best;
    const ThreeBlockPattern p(palletLength, palletWidth, boxLength, boxWidth);
    const int kmax = p.MaxRows();
    if (!interlock) {
        best = {ThreeBlockCount(p, 0), 0};
        for (int k = 1; k <= kmax; ++k) {
            const std::int64_t n = ThreeBlockCount(p, static_cast<std::uint8_t>(k));
            if (n > best.boxes) best = {n, k};
        }
        return best;
    }
    // An interlocked layer needs lengthwise rows and crosswise boxes: the pure crosswise layout is left
    // out, and the full-width rows count only when crosswise boxes remain beside them. When not even one
    // row fits across (kmax 0), that last candidate is the pure crosswise layout.
    best = {ThreeBlockCount(p, 1), 1};
    for (int k = 2; k <= kmax - 1; ++k) {
        const std::int64_t n = ThreeBlockCount(p, static_cast<std::uint8_t>(k));
        if (n > best.boxes) best = {n, k};
    }
    const auto last = static_cast<std::uint8_t>(kmax);
    const std::int64_t n = ThreeBlockCount(p, last);
    if (n > best.boxes && p.HoldsCrosswise(last)) best = {n, kmax};
    return best;
}

LayerBoxCount BestLayerBoxCountPerLayer(double palletLength, double palletWidth, double boxLength, double boxWidth) {
    LayerBoxCount best;
    if (!InDomain(boxLength, boxWidth)) return best;
    const ThreeBlockPattern p(palletLength, palletWidth, boxLength, boxWidth);
    const int kmax = p.MaxRows();
    for (int k = 0; k <= kmax; ++k) {
        const std::int64_t n = ThreeBlockCount(p, static_cast<std::uint8_t>(k));
        if (n >= best.boxes) best = {n, k};
    }
    return best;
}

std::int64_t PalletBoxCount(double& bestRows, bool interlock, double palletLength, double palletWidth,
                            double stackHeight, double boxLength, double boxWidth, double boxHeight) {
    bestRows = 0;
    if (!InDomain(boxLength, boxWidth)) return 0;
    const LayerBoxCount best = BestLayerBoxCount(interlock, palletLength, palletWidth, boxLength, boxWidth);
    bestRows = best.rows;
    return StackTotal(best.boxes, stackHeight, boxHeight);
}

std::int64_t PalletBoxCountPerLayer(double& bestRows, std::uint16_t& perLayer, double palletLength, double palletWidth,
                                    double stackHeight, double boxLength, double boxWidth, double boxHeight) {
    bestRows = 0;
    perLayer = 0;
    if (!InDomain(boxLength, boxWidth)) return 0;
    const LayerBoxCount best = BestLayerBoxCountPerLayer(palletLength, palletWidth, boxLength, boxWidth);
    bestRows = best.rows;
    constexpr std::int64_t maxPerLayer = std::numeric_limits<std::uint16_t>::max();
    perLayer = static_cast<std::uint16_t>(std::clamp<std::int64_t>(best.boxes, 0, maxPerLayer));
    return StackTotal(best.boxes, stackHeight, boxHeight);
}

}  // namespace rz
