/*
 * Composites boxes front to back. Each box is painted into a scratch image that is pre-filled with
 * a sentinel colour over the box's area. Only pixels that differ from the sentinel are copied into
 * the overlay, and only where the set_ mask is still zero. Before painting, AllSet checks the
 * area, and a box whose area is fully covered is skipped.
 */
#include "packing/FrontToBackBoxes.h"

#include <algorithm>
#include <cstring>

namespace rz {
namespace {

// Every pixel a polygon with its one-pixel outline touches lies within this margin around its
// corners.
constexpr int kMargin = 2;

// Steps from (1, 2, 3) by one in each channel until the colour matches none of the three face
// shades or black. Only four colours are taken, so at most five candidates are tried.
QRgb SentinelFor(const QColor& base) {
    const QRgb taken[] = {ShadeOf(base, 0.75).rgb(), ShadeOf(base, 0.5).rgb(), ShadeOf(base, 1.0).rgb(),
                          QColor(Colors::Black).rgb()};
    for (QRgb candidate = qRgb(1, 2, 3);; candidate += 0x010101) {
        bool free = true;
        for (QRgb t : taken) free = free && t != candidate;
        if (free) return candidate;
    }
}

}  // namespace

FrontToBackBoxes::FrontToBackBoxes(int width, int height, const IsoView& view, const QColor& base)
    : view_(view),
      overlay_(width, height, QImage::Format_ARGB32),
      set_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      scratch_(width, height, QImage::Format_RGB32),
      sentinel_(SentinelFor(base)),
      canvas_(scratch_),
      painter_(canvas_, view) {
    // Transparent marks pixels no box has set; Keep writes opaque box pixels over it.
    overlay_.fill(Qt::transparent);
    canvas_.pen.color = base;
    canvas_.pen.width = 1;
    canvas_.brush.style = Qt::SolidPattern;
}

// memchr finds any unset byte in the row span; the area is already clipped to the picture.
bool FrontToBackBoxes::AllSet(const QRect& area) const {
    const std::size_t width = static_cast<std::size_t>(overlay_.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint8_t* row = set_.data() + static_cast<std::size_t>(y) * width + area.left();
        if (std::memchr(row, 0, static_cast<std::size_t>(area.width()))) return false;
    }
    return true;
}

// The first box to set a pixel wins. Boxes come nearest first, so a set pixel is never overwritten
// by a farther box.
void FrontToBackBoxes::Keep(const QRect& area) {
    const std::size_t width = static_cast<std::size_t>(overlay_.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* box = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
        auto* kept = reinterpret_cast<QRgb*>(overlay_.scanLine(y));
        std::uint8_t* set = set_.data() + static_cast<std::size_t>(y) * width;
        for (int x = area.left(); x <= area.right(); ++x)
            if (!set[x] && box[x] != sentinel_) {
                kept[x] = box[x];
                set[x] = 1;
            }
    }
}

void FrontToBackBoxes::Add(const IsoPoint& p, const IsoPoint& q) {
    const IsoBoxCorners corners = CornersOf(view_, p, q);
    // The margin widens the corner bounds to take in the outline pixels; the intersection clips
    // the area to the picture.
    const QRect area = corners.Bounds().adjusted(-kMargin, -kMargin, kMargin, kMargin) & overlay_.rect();
    if (area.isEmpty() || AllSet(area)) return;
    // The scratch is written directly between paintings; its painter draws straight into its memory.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scratch_.scanLine(y));
        // Refilling with the sentinel wipes what earlier boxes left in the scratch, so Keep copies
        // only this box's pixels.
        std::fill(line + area.left(), line + area.right() + 1, sentinel_);
    }
    painter_.DrawIsoBox(corners);
    Keep(area);
}

}  // namespace rz
