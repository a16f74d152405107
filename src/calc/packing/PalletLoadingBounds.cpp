#include "packing/PalletLoadingBounds.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rz {

namespace {

// The least area that bars 1 × n leave uncovered on an X × Y pallet: colour cell (i, j) with (i + j) mod n;
// every bar covers each colour once, and the corner of the pallet left over after whole multiples of n
// lacks some colours.
std::int64_t BarWaste(std::int64_t X, std::int64_t Y, std::int64_t n) {
    const std::int64_t r = X % n, s = Y % n;
    return r + s <= n ? r * s : (n - r) * (n - s);
}

// The cells (i, j) of [0, X) × [0, Y) by their colour (i + j) mod n.
class Diagonals {
public:
    Diagonals(std::int64_t X, std::int64_t Y, std::int64_t n) : n_(n) {
        if (X <= 0 || Y <= 0) return;
        rx_ = X % n;
        ry_ = Y % n;
        // Whole runs of n along either side hold every colour alike; the rx × ry corner does not.
        whole_ = X / n * Y + rx_ * (Y / n);
    }

    // Cells of colour c, 0 <= c < n.
    std::int64_t Count(std::int64_t c) const { return whole_ + OnDiagonal(c) + OnDiagonal(c + n_); }

private:
    // Cells of the corner on the diagonal i + j = k.
    std::int64_t OnDiagonal(std::int64_t k) const {
        const std::int64_t first = std::max<std::int64_t>(0, k - ry_ + 1), last = std::min(k, rx_ - 1);
        return last >= first ? last - first + 1 : 0;
    }

    std::int64_t n_, rx_ = 0, ry_ = 0, whole_ = 0;
};

std::int64_t Mod(std::int64_t v, std::int64_t n) { return ((v % n) + n) % n; }

bool Positive(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w) {
    return L > 0 && W > 0 && l > 0 && w > 0;
}

}  // namespace

std::int64_t LargestCombination(std::int64_t length, std::int64_t a, std::int64_t b) {
    if (length <= 0 || a <= 0 || b <= 0) return 0;
    if (a < b) std::swap(a, b);
    // b copies of a span what a copies of b span, so fewer than b copies of a cover every sum.
    std::int64_t best = 0;
    for (std::int64_t r = 0; r < b && r * a <= length; ++r) {
        const std::int64_t rest = length - r * a;
        best = std::max(best, r * a + rest / b * b);
        if (best == length) break;
    }
    return best;
}

std::vector<int> NormalSet(int length, int a, int b) {
    std::vector<int> values;
    if (length < 0 || a <= 0 || b <= 0) return {0};
    std::vector<char> seen(static_cast<std::size_t>(length) + 1, 0);
    seen[0] = 1;
    for (int v = 1; v <= length; ++v) seen[v] = (v >= a && seen[v - a]) || (v >= b && seen[v - b]);
    for (int v = 0; v <= length; ++v)
        if (seen[v]) values.push_back(v);
    return values;
}

std::int64_t AreaBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w) {
    if (!Positive(L, W, l, w)) return 0;
    return L * W / (l * w);
}

std::int64_t BarnesBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w) {
    if (!Positive(L, W, l, w)) return 0;
    return BarnesBoundOfCombinations(LargestCombination(L, l, w), LargestCombination(W, l, w), l, w);
}

std::int64_t BarnesBoundOfCombinations(std::int64_t X, std::int64_t Y, std::int64_t l, std::int64_t w) {
    if (!Positive(X, Y, l, w)) return 0;
    const std::int64_t waste = std::max(BarWaste(X, Y, l), BarWaste(X, Y, w));
    return std::max<std::int64_t>(0, (X * Y - waste) / (l * w));
}

std::int64_t LShapeBound(std::int64_t X, std::int64_t Y, std::int64_t x, std::int64_t y, std::int64_t l,
                         std::int64_t w) {
    if (!Positive(X, Y, l, w)) return 0;
    x = std::clamp<std::int64_t>(x, 0, X);
    y = std::clamp<std::int64_t>(y, 0, Y);
    const std::int64_t cx = X - x, cy = Y - y;  // the missing corner
    std::int64_t best = (X * Y - cx * cy) / (l * w);
    for (const auto& [n, per] : {std::pair{l, w}, std::pair{w, l}}) {
        const Diagonals all(X, Y, n), corner(cx, cy, n);
        std::int64_t sum = std::numeric_limits<std::int64_t>::max(), difference = sum;
        // The corner's colour that colour c of the rectangle meets, for the sum and (counting j from the other
        // side, j' = Y - 1 - j) for the difference, and the rectangle's colour the difference reads.
        std::int64_t sumCorner = Mod(-x - y, n), differenceCorner = Mod(-x + y + cy - 1, n),
                     differenceAll = Mod(Y - 1, n);
        for (std::int64_t c = 0; c < n; ++c) {
            sum = std::min(sum, all.Count(c) - corner.Count(sumCorner));
            difference = std::min(difference, all.Count(differenceAll) - corner.Count(differenceCorner));
            if (++sumCorner == n) sumCorner = 0;
            if (++differenceCorner == n) differenceCorner = 0;
            if (++differenceAll == n) differenceAll = 0;
        }
        best = std::min({best, sum / per, difference / per});
    }
    return best;
}

std::int64_t LayerUpperBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w) {
    return std::min(AreaBound(L, W, l, w), BarnesBound(L, W, l, w));
}

}  // namespace rz
