#include "packing/PlacedStackDrawing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "packing/FrontToBackBoxes.h"
#include "packing/IsoBox.h"
#include "packing/RectPacking.h"

namespace rz {
namespace {

// Beyond this many boxes a layer is ordered by the sum of its corner coordinates alone: the exact
// order takes a look at every pair, and boxes that small are a few pixels wide in the picture.
constexpr std::size_t kExactOrderBoxes = 4000;

double Whole(double value) { return std::trunc(value); }

// A box's footprint in the picture's coordinates: x along the pallet length, y from the far side.
struct Footprint {
    double x1, y1, x2, y2;
};

Footprint FootprintOf(const TBoxPlacement& p, double palletWidth) {
    return {p.X, palletWidth - (p.Y + p.H), p.X + p.W, palletWidth - p.Y};
}

// A may hide nothing of B's: A lies behind B along x or along y, and not in front of it along the other.
bool PaintedBefore(const Footprint& a, const Footprint& b) {
    return (a.x2 <= b.x1 && a.y1 < b.y2) || (a.y2 <= b.y1 && a.x1 < b.x2);
}

}  // namespace

std::vector<std::size_t> PaintingOrder(const std::vector<TBoxPlacement>& placements, double palletWidth) {
    const std::size_t n = placements.size();
    std::vector<Footprint> boxes;
    boxes.reserve(n);
    for (const TBoxPlacement& p : placements) boxes.push_back(FootprintOf(p, palletWidth));
    std::vector<std::size_t> bySum(n);
    std::iota(bySum.begin(), bySum.end(), std::size_t{0});
    std::stable_sort(bySum.begin(), bySum.end(), [&boxes](std::size_t i, std::size_t j) {
        return boxes[i].x1 + boxes[i].y1 < boxes[j].x1 + boxes[j].y1;
    });
    if (n > kExactOrderBoxes) return bySum;

    // Kahn's order over "painted before", taking the ready boxes by the sum of their corner.
    std::vector<std::size_t> waitingFor(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && PaintedBefore(boxes[j], boxes[i])) ++waitingFor[i];
    std::vector<std::size_t> order;
    order.reserve(n);
    std::vector<bool> placed(n, false);
    while (order.size() < n) {
        std::size_t next = n;
        for (std::size_t i : bySum)
            if (!placed[i] && waitingFor[i] == 0) {
                next = i;
                break;
            }
        // Should boxes ever wait for each other in a ring, the first unpainted one goes next.
        if (next == n)
            for (std::size_t i : bySum)
                if (!placed[i]) {
                    next = i;
                    break;
                }
        placed[next] = true;
        order.push_back(next);
        for (std::size_t j = 0; j < n; ++j)
            if (!placed[j] && PaintedBefore(boxes[next], boxes[j]) && waitingFor[j] > 0) --waitingFor[j];
    }
    return order;
}

void DrawPlacedStack(Canvas& canvas, int widthPx, int heightPx, const std::vector<TBoxPlacement>& placements,
                     double boxHeight, double usableHeight, double palletLength, double palletWidth,
                     double palletHeight) {
    const IsoView view =
        DrawPalletBase(canvas, widthPx, heightPx, boxHeight, usableHeight, palletWidth, palletLength, palletHeight);
    if (!(boxHeight > 0) || placements.empty()) return;
    const double layers = Whole(usableHeight / boxHeight);
    const double count = layers * static_cast<double>(placements.size());
    if (!(count >= 1) || count > static_cast<double>(kMaxDrawnStackBoxes)) return;

    const std::vector<std::size_t> order = PaintingOrder(placements, palletWidth);
    const auto n = static_cast<std::int64_t>(layers);
    // Layer m (1 at the top) lies between z = (m - 1) h and m h, z running down from the stack's top.
    auto forEachBox = [&](bool nearestFirst, auto&& visit) {
        for (std::int64_t k = 1; k <= n; ++k) {
            const double m = static_cast<double>(nearestFirst ? k : n + 1 - k);
            const double z1 = Whole((m - 1) * boxHeight), z2 = Whole(m * boxHeight);
            for (std::size_t i = 0; i < order.size(); ++i) {
                const Footprint f =
                    FootprintOf(placements[order[nearestFirst ? order.size() - 1 - i : i]], palletWidth);
                visit(IsoPoint{Whole(f.x1), Whole(f.y1), z1}, IsoPoint{Whole(f.x2), Whole(f.y2), z2});
            }
        }
    };
    if (count <= kFrontToBackFromBoxes) {
        IsoBoxPainter painter(canvas, view);
        forEachBox(false, [&painter](const IsoPoint& p, const IsoPoint& q) { painter.DrawIsoBox(p, q); });
        return;
    }
    FrontToBackBoxes boxes(canvas.Width(), canvas.Height(), view, canvas.pen.color);
    forEachBox(true, [&boxes](const IsoPoint& p, const IsoPoint& q) { boxes.Add(p, q); });
    canvas.Draw(0, 0, boxes.Overlay());
}

}  // namespace rz
