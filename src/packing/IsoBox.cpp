/*
 * Computes shaded face colours, projects a box's seven visible corners to pixels, and paints three
 * faces as black-outlined polygons on a Canvas. IsoBoxPainter recomputes the shades only when the
 * pen colour changes and reuses one four-point polygon for every face.
 */
#include "packing/IsoBox.h"

#include <algorithm>
#include <cmath>

namespace rz {
namespace {

// For example, 170 × 0.75 = 127.5 rounds to 128 and 171 × 0.5 = 85.5 rounds to 86. The clamp keeps
// factors above 1 within 0 to 255.
int ShadePart(int part, double factor) {
    // Half to even, as the rounding mode in force does it.
    return static_cast<int>(std::clamp(std::nearbyint(part * factor), 0.0, 255.0));
}

}  // namespace

QColor ShadeOf(const QColor& base, double factor) {
    return QColor(ShadePart(base.red(), factor), ShadePart(base.green(), factor), ShadePart(base.blue(), factor));
}

// Corner 0 seeds the bounds; corner 1 is not projected, so it takes no part.
QRect IsoBoxCorners::Bounds() const {
    int left = c0.x(), right = c0.x(), top = c0.y(), bottom = c0.y();
    for (const QPoint& c : {c2, c3, c4, c5, c6, c7}) {
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        top = std::min(top, c.y());
        bottom = std::max(bottom, c.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The seven points are listed in field order c0, c2, c3, c4, c5, c6, c7, each taking x and z from
// P or Q as its number requires.
IsoBoxCorners CornersOf(const IsoView& view, const IsoPoint& p, const IsoPoint& q) {
    return IsoBoxCorners{view.Pixel({p.x, p.y, p.z}), view.Pixel({q.x, p.y, q.z}), view.Pixel({q.x, p.y, p.z}),
                         view.Pixel({p.x, q.y, p.z}), view.Pixel({p.x, q.y, q.z}), view.Pixel({q.x, q.y, q.z}),
                         view.Pixel({q.x, q.y, p.z})};
}

IsoBoxPainter::IsoBoxPainter(Canvas& canvas, const IsoView& view) : canvas_(canvas), view_(view), face_(4) {}

void IsoBoxPainter::Face(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d, const QColor& fill) {
    face_[0] = a;
    face_[1] = b;
    face_[2] = c;
    face_[3] = d;
    canvas_.brush.color = fill;
    canvas_.Polygon(face_);
}

void IsoBoxPainter::DrawIsoBox(const IsoBoxCorners& c) {
    // The base colour comes from the pen. The first box always recomputes the shades, because the
    // stored colour starts invalid and so differs from any valid one.
    const QColor base = canvas_.pen.color;
    if (base != shadedBase_) {
        shadedBase_ = base;
        shades_[0] = ShadeOf(base, 0.75);
        shades_[1] = ShadeOf(base, 0.5);
        shades_[2] = ShadeOf(base, 1.0);
    }
    // The faces are outlined in black, and the base is restored afterwards so the caller's pen
    // colour is unchanged.
    canvas_.pen.color = Colors::Black;
    // Faces are painted in this fixed order, so on shared edges the later face's outline is drawn
    // over the earlier one.
    Face(c.c4, c.c5, c.c6, c.c7, shades_[0]);  // y = y2
    Face(c.c7, c.c6, c.c2, c.c3, shades_[1]);  // x = x2
    Face(c.c0, c.c4, c.c7, c.c3, shades_[2]);  // z = z1
    canvas_.pen.color = base;
}

void DrawIsoBox(Canvas& canvas, const IsoView& view, const IsoPoint& p, const IsoPoint& q) {
    // A temporary painter is made per call, so the shades are computed afresh each time.
    IsoBoxPainter(canvas, view).DrawIsoBox(p, q);
}

}  // namespace rz
