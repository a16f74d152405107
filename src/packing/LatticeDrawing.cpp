/*
 * Draws the two kinds of lattice partition strip on a white picture, one above the other. The
 * scale fits the longer strip across and both strip heights down. Each strip is a navy rectangle
 * with slots at equal spacing, cut from below on the longitudinal strip and from above on the
 * transverse one. A centred dimension line and a height label follow each strip. The partition
 * counts come from the cell counts minus one, never below zero.
 */
#include "packing/LatticeDrawing.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/FormatPattern.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

constexpr int kLeft = 55;
constexpr double kFirstStripTop = 52;
constexpr double kStripGap = 105;  // from the bottom of the first strip to the top of the second

enum class SlotFrom { Below, Above };

// A slot of half-width w cut into the strip whose top is `top` and bottom `bottom`.
void CutSlot(Canvas& canvas, int x, int w, int top, int bottom, int depth, SlotFrom from) {
    // The white rectangle overhangs the open edge by 2 pixels to erase the strip's 2-pixel navy
    // border there. Then three navy sides outline the slot and leave the edge open. For example,
    // from below with bottom 100 and depth 10, white covers 90 to 102 and the slot floor lies at y
    // = 90.
    const int edge = from == SlotFrom::Below ? bottom : top;
    const int inner = from == SlotFrom::Below ? bottom - depth : top + depth;
    const int cutFrom = from == SlotFrom::Below ? bottom - depth : top - 2;
    const int cutTo = from == SlotFrom::Below ? bottom + 2 : top + depth;
    canvas.pen = {Colors::White, 1};
    canvas.brush = {Colors::White, Qt::SolidPattern};
    canvas.Rectangle(x - w, cutFrom, x + w + 1, cutTo);
    canvas.pen = {Colors::Navy, 2};
    canvas.MoveTo(x - w, edge);
    canvas.LineTo(x - w, inner);
    canvas.LineTo(x + w, inner);
    canvas.LineTo(x + w, edge);
}

void DimensionLine(Canvas& canvas, int x1, int x2, int y, const QString& label) {
    canvas.pen = {Colors::Gray, 1};
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
    canvas.MoveTo(x1, y - 4);
    canvas.LineTo(x1, y + 4);
    canvas.MoveTo(x2, y - 4);
    canvas.LineTo(x2, y + 4);
    canvas.brush.style = Qt::NoBrush;
    // Centres the label under the line using its measured width.
    canvas.TextOut((x1 + x2 - canvas.TextWidth(label)) / 2, y + 5, label);
}

struct Strip {
    QString title;
    int titleTop;
    double top;     // pixels, not rounded
    int length;     // pixels
    int slotCount;  // slots are cut at 1 … slotCount of (slotCount + 1) equal parts
    double depthShare;
    SlotFrom from;
    double millimetres;
};

void DrawStrip(Canvas& canvas, const Strip& strip, double h, int slotHalfWidth, double heightMm) {
    canvas.brush.style = Qt::NoBrush;
    canvas.TextOut(kLeft, strip.titleTop, strip.title);

    const int top = PixelOf(strip.top), bottom = PixelOf(strip.top + h);
    canvas.pen = {Colors::Navy, 2};
    canvas.brush = {Colors::White, Qt::SolidPattern};
    canvas.Rectangle(kLeft, top, kLeft + strip.length, bottom);

    // Slots are at least 4 pixels deep, so they stay visible on very low strips.
    const int depth = std::max(4, PixelOf(strip.depthShare * h));
    const int parts = strip.slotCount + 1;
    for (int i = 1; i < parts; ++i) {
        // For example, 3 slots on a 400-pixel strip give 4 parts, with slots 100, 200 and 300
        // pixels from the left edge.
        const int x = kLeft + PixelOf(static_cast<double>(i) * strip.length / parts);
        CutSlot(canvas, x, slotHalfWidth, top, bottom, depth, strip.from);
    }

    DimensionLine(canvas, kLeft, kLeft + strip.length, bottom + 20,
                  FormatPattern(QStringLiteral("%.1f мм"), {strip.millimetres}));
    canvas.brush.style = Qt::NoBrush;
    canvas.TextOut(kLeft + strip.length + 18, PixelOf(strip.top + h / 2) - 8,
                   FormatPattern(QStringLiteral("H = %.1f мм"), {heightMm}));
}

}  // namespace

// Uses m = cellsAlongWidth; zero cells gives 0 instead of −1.
int LongitudinalPartitions(const LatticeSizes& lattice) { return std::max(0, lattice.cellsAlongWidth - 1); }
int TransversePartitions(const LatticeSizes& lattice) { return std::max(0, lattice.cellsAlongLength - 1); }

QString LatticeSummaryText(const LatticeSizes& lattice) {
    return FormatPattern(QStringLiteral("Размер решётки: %.1f × %.1f × %.1f мм    Ячейки: %d × %d\r\n"
                                        "Продольных перегородок: %d    Поперечных перегородок: %d"),
                         {lattice.length, lattice.width, lattice.height, lattice.cellsAlongLength,
                          lattice.cellsAlongWidth, LongitudinalPartitions(lattice), TransversePartitions(lattice)});
}

void DrawLattice(QImage& picture, const LatticeSizes& lattice) {
    picture.fill(Qt::white);
    if (lattice.length <= 0 || lattice.width <= 0 || lattice.height <= 0) return;
    const double wp = picture.width(), hp = picture.height();
    // 190 pixels of width and 245 of height are left out of the fit, and the height is doubled
    // because both strips stack. For example, a 1000 × 700 picture and a 400 × 300 × 150 mm
    // lattice give min(810/400, 455/300) ≈ 1.52 pixels per mm.
    const double s = std::min((wp - 190) / std::max(lattice.length, lattice.width), (hp - 245) / (2 * lattice.height));
    if (!(s > 0)) return;

    const double h = s * lattice.height;
    // A slot is 2 × 3 mm wide at scale, and at least 2 pixels to each side of its centre.
    const int slotHalfWidth = std::max(2, PixelOf(3 * s));
    // The second strip starts one strip height plus the 105-pixel gap below the first strip's top.
    const double secondTop = kFirstStripTop + h + kStripGap;

    Canvas canvas(picture);
    canvas.font = {QStringLiteral("Segoe UI"), 10, false, false, Colors::Black};
    // Slots on this strip come from cellsAlongLength − 1, the count of transverse partitions. A
    // count below 1 cuts no slots.
    DrawStrip(canvas,
              {FormatPattern(QStringLiteral("Продольные перегородки — %d шт."), {LongitudinalPartitions(lattice)}), 18,
               kFirstStripTop, PixelOf(s * lattice.length), lattice.cellsAlongLength - 1, 0.4, SlotFrom::Below,
               lattice.length},
              h, slotHalfWidth, lattice.height);
    // The title sits 34 pixels above the second strip, which is cut from above to 0.6 of its
    // height.
    DrawStrip(canvas,
              {FormatPattern(QStringLiteral("Поперечные перегородки — %d шт."), {TransversePartitions(lattice)}),
               PixelOf(secondTop) - 34, secondTop, PixelOf(s * lattice.width), lattice.cellsAlongWidth - 1, 0.6,
               SlotFrom::Above, lattice.width},
              h, slotHalfWidth, lattice.height);
}

}  // namespace rz
