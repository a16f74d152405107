/*
 * Walks a blank program from an origin, turning each line's length, a linear combination of the
 * box sizes, into a move along its heading. The other commands do not move; they record the last
 * line's ends and their offset copies. ProgramExtent walks at scale 1 from (0, 0) to bound the
 * blank in millimetres, ProgramDrawable rejects sizes with no usable extent, and PlaceProgram
 * turns the extent into the pixel scale and start point of a second walk. PlaceDimensionLabel
 * keeps a caller-owned list of label boxes across calls, so each new label steps away from those
 * already placed.
 */
#include "box/BlankProgram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/NumberFormat.h"

namespace rz {
namespace {

// This is the number of positions tried per label; the last one is kept even if it overlaps.
constexpr int kLabelTries = 12;

// The result is in mm. For example, KL = 1, KW = 2 and Constant = 5 with L = 300 and W = 3 give
// 311.
double LengthOf(const BlankCommand& c, const BlankSizes& s) {
    return c.KL * s.L + c.KB * s.B + c.KH * s.H + c.KW * s.W + c.Constant;
}

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

QPointF HeadingDirection(double heading) {
    const double a = heading - 180;
    // Quarter turns exactly, so that straight steps stay straight to the last bit.
    const double turns = a / 90;
    // Heading 270 gives a = 90, one turn, (0, 1), which is down. Heading 0 gives −2 turns, which
    // the double modulo maps to 2, (−1, 0), which is left. Other headings use cos and sin.
    if (turns == std::floor(turns)) {
        switch (((static_cast<long long>(turns) % 4) + 4) % 4) {
            case 0:
                return {1, 0};
            case 1:
                return {0, 1};
            case 2:
                return {-1, 0};
            default:
                return {0, -1};
        }
    }
    const double radians = a * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

QPointF OffsetDirection(double heading) {
    const QPointF d = HeadingDirection(heading);
    // Heading 180's (1, 0) becomes (0, 1), so its offset points down the picture.
    return {-d.y(), d.x()};
}

std::vector<ProgramStep> WalkBlankProgram(std::span<const BlankCommand> program, const BlankSizes& sizes, double scale,
                                          QPointF origin) {
    std::vector<ProgramStep> steps;
    steps.reserve(program.size());
    QPointF p = origin, previous = origin;
    for (size_t i = 0; i < program.size(); ++i) {
        const BlankCommand& c = program[i];
        ProgramStep step;
        step.index = static_cast<int>(i);
        step.command = c.Command;
        step.style = c.Style;
        step.heading = c.Heading;
        // Only line steps move, Move-style ones included. previous keeps the line's start so that
        // later D, F and A steps refer to this line.
        if (c.Command == 'L') {
            previous = p;
            p += scale * LengthOf(c, sizes) * HeadingDirection(c.Heading);
        } else if (c.Command == 'D' || c.Command == 'F') {
            const QPointF shift = scale * c.Constant * OffsetDirection(c.Heading);
            step.offsetFrom = previous + shift;
            step.offsetTo = p + shift;
            step.negativeOffset = c.Constant < 0;
            const QPointF walked = p - previous;
            // The scale is divided back out, so measured is in mm whatever the output units.
            step.measured = std::hypot(walked.x(), walked.y()) / scale;
        }
        step.from = previous;
        step.to = p;
        steps.push_back(step);
    }
    return steps;
}

BlankExtent ProgramExtent(std::span<const BlankCommand> program, const BlankSizes& sizes) {
    // Starting from zeros keeps the origin inside the extent even when every point lies to one
    // side of it.
    double left = 0, top = 0, right = 0, bottom = 0;
    auto takeIn = [&](QPointF p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    // Only line ends and the offset ends of D and F count; half circles add no point of their own.
    for (const ProgramStep& step : WalkBlankProgram(program, sizes, 1, QPointF(0, 0))) {
        if (step.command == 'L') {
            takeIn(step.to);
        } else if (step.command == 'D' || step.command == 'F') {
            takeIn(step.offsetFrom);
            takeIn(step.offsetTo);
        }
    }
    return {left, top, right - left, bottom - top};
}

bool ProgramDrawable(std::span<const BlankCommand> program, const BlankSizes& sizes) {
    for (double size : {sizes.L, sizes.B, sizes.H, sizes.W})
        if (!std::isfinite(size)) return false;
    // W is only required to be finite, so it may be zero.
    if (!(sizes.L > 0 && sizes.B > 0 && sizes.H > 0)) return false;
    const BlankExtent extent = ProgramExtent(program, sizes);
    // A NaN fails both comparisons.
    return extent.width >= 1 && extent.height >= 1 && std::isfinite(extent.width) && std::isfinite(extent.height) &&
           std::isfinite(extent.left) && std::isfinite(extent.top);
}

std::optional<ProgramPlacement> PlaceProgram(const BlankExtent& extent, int imageWidth, int imageHeight) {
    if (!(extent.width >= 1 && extent.height >= 1)) return std::nullopt;
    // 90 pixels of width and 130 of height are margins. The smaller ratio keeps both axes inside
    // the image.
    const double scale = std::min((imageWidth - 90) / extent.width, (imageHeight - 130) / extent.height);
    // An image 100 to 130 pixels high leaves no room: the picture stays white.
    if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
    // This puts the extent's top-left at (45, 58). For example, left −100, top −50 at scale 2 give
    // a start of (245, 158).
    const QPointF start(45 - scale * extent.left, 58 - scale * extent.top);
    if (!Finite(start)) return std::nullopt;
    return ProgramPlacement{scale, start};
}

bool Overlap(const LabelBox& a, const LabelBox& b) {
    // Comparisons are strict, so boxes that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

QPoint PlaceDimensionLabel(std::vector<LabelBox>& placed, QPoint S, QPoint V, QPointF side, int textWidth,
                           int textHeight) {
    const double cx = side.x(), cy = side.y();
    // For example, side (0, −1) with textHeight 14 gives step 19 and base 13. The label starts 13
    // pixels up from the centred spot and moves 19 further up on each try.
    const double step = std::abs(cx) * textWidth + std::abs(cy) * textHeight + 5;
    const double base = std::abs(cx) * textWidth / 2.0 + std::abs(cy) * textHeight / 2.0 + 6;
    QPoint corner;
    LabelBox box;
    for (int k = 0;; ++k) {
        const double along = k * step + base;
        // Integer division truncating toward zero, as C++ divides.
        corner = QPoint(static_cast<int>(Round(along * cx)) + (S.x() + V.x() - textWidth) / 2,
                        static_cast<int>(Round(along * cy)) + (S.y() + V.y() - textHeight) / 2);
        box = {corner.x() - 3, corner.y() - 2, corner.x() + textWidth + 3, corner.y() + textHeight + 2};
        const bool clear =
            std::none_of(placed.begin(), placed.end(), [&](const LabelBox& other) { return Overlap(box, other); });
        // k = 11 is the twelfth try, and its box is taken whether clear or not.
        if (clear || k + 1 >= kLabelTries) break;
    }
    // Even an overlapping last box is recorded, so later labels avoid it.
    placed.push_back(box);
    return corner;
}

}  // namespace rz
