#pragma once
// One box of the pallet picture: a solid block with three shaded faces and black edges, seen through
// the isometric view.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVector>

#include "packing/IsoView.h"
#include "platform/Canvas.h"

namespace rz {

// A colour's red, green and blue parts times the factor, each rounded half to even.
QColor ShadeOf(const QColor& base, double factor);

// The pixels of the seven corners a box shows, numbered as corners 0 (x1, y1, z1), 2 (x2, y1, z2),
// 3 (x2, y1, z1), 4 (x1, y2, z1), 5 (x1, y2, z2), 6 (x2, y2, z2), 7 (x2, y2, z1) of the box between
// P = (x1, y1, z1) and Q = (x2, y2, z2). Corner 1 (x1, y1, z2) belongs to none of the faces drawn.
struct IsoBoxCorners {
    QPoint c0, c2, c3, c4, c5, c6, c7;
    // The smallest rectangle holding every corner.
    QRect Bounds() const;
};

IsoBoxCorners CornersOf(const IsoView& view, const IsoPoint& p, const IsoPoint& q);

// Paints boxes through one view. It keeps its face polygon and the shades of the last base colour
// between boxes, so drawing a box allocates nothing.
class IsoBoxPainter {
public:
    IsoBoxPainter(Canvas& canvas, const IsoView& view);

    const IsoView& View() const { return view_; }

    // The box between the corners P and Q: its faces y = Q.y (shade 0.75), x = Q.x (shade 0.5)
    // and z = P.z (the base colour) in that order, filled with the canvas pen colour times the
    // shade and outlined in black. The pen colour is the same afterwards.
    void DrawIsoBox(const IsoPoint& p, const IsoPoint& q) { DrawIsoBox(CornersOf(view_, p, q)); }
    void DrawIsoBox(const IsoBoxCorners& corners);

private:
    void Face(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d, const QColor& fill);

    Canvas& canvas_;
    IsoView view_;
    QVector<QPoint> face_;
    QColor shadedBase_;  // invalid until the first box
    QColor shades_[3];   // 0.75, 0.5 and 1.0 of shadedBase_
};

// One box drawn on its own.
void DrawIsoBox(Canvas& canvas, const IsoView& view, const IsoPoint& p, const IsoPoint& q);

}  // namespace rz
