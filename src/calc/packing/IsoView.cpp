#include "packing/IsoView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rz {
namespace {

// Pixels are held within a range no bitmap reaches, so that absurd sizes draw off the picture
// instead of overflowing an int.
int TruncPixel(double coordinate) {
    constexpr double kLimit = 1e7;
    if (std::isnan(coordinate)) return 0;
    return static_cast<int>(std::trunc(std::clamp(coordinate, -kLimit, kLimit)));
}

}  // namespace

AxisTurn::AxisTurn(int turnAxis, double degrees) : axis(turnAxis) {
    const double theta = degrees / 180 * std::numbers::pi;
    cosine = std::cos(theta);
    sine = std::sin(theta);
}

IsoPoint RotateAboutAxis(const IsoPoint& point, const AxisTurn& turn) {
    // The centre is the origin, so (u − cu) is u itself.
    auto turned = [&turn](double& u, double& v) {
        const double u0 = u;
        const double v0 = v;
        u = u0 * turn.cosine + v0 * turn.sine;
        v = v0 * turn.cosine - u0 * turn.sine;
    };
    IsoPoint r = point;
    switch (turn.axis) {
        case 1:
            turned(r.y, r.z);
            break;
        case 2:
            turned(r.x, r.z);
            break;
        case 3:
            turned(r.x, r.y);
            break;
        default:
            break;
    }
    return IsoPoint{std::trunc(r.x), std::trunc(r.y), std::trunc(r.z)};
}

IsoPoint RotateAboutAxis(const IsoPoint& point, int axis, double degrees) {
    return RotateAboutAxis(point, AxisTurn(axis, degrees));
}

IsoPoint IsoTransform(const IsoPoint& point) {
    // The three turns written out: every corner of every box goes through here, so the general turn's
    // choice of axis is left out. The arithmetic and its order are those of RotateAboutAxis.
    static const AxisTurn first(1, 90);
    static const AxisTurn second(2, 45);
    static const AxisTurn third(1, -30);
    // Axis 1 by 90°: (y, z) turn.
    const double x1 = std::trunc(point.x);
    const double y1 = std::trunc(point.y * first.cosine + point.z * first.sine);
    const double z1 = std::trunc(point.z * first.cosine - point.y * first.sine);
    // Axis 2 by 45°: (x, z) turn; y1 is whole already.
    const double x2 = std::trunc(x1 * second.cosine + z1 * second.sine);
    const double z2 = std::trunc(z1 * second.cosine - x1 * second.sine);
    // Axis 1 by −30°: (y, z) turn; x2 is whole already.
    const double y3 = std::trunc(y1 * third.cosine + z2 * third.sine);
    const double z3 = std::trunc(z2 * third.cosine - y1 * third.sine);
    return IsoPoint{x2, y3, z3};
}

QPoint IsoView::Project(const IsoPoint& turned) const {
    return QPoint(TruncPixel(offX + turned.x / scale), TruncPixel(offY + turned.y / scale));
}

IsoView FitIsoView(int widthPx, int heightPx, const IsoPoint& p, const IsoPoint& q) {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const IsoPoint c =
            IsoTransform(IsoPoint{corner & 1 ? q.x : p.x, corner & 2 ? q.y : p.y, corner & 4 ? q.z : p.z});
        if (corner == 0 || c.x < xMin) xMin = c.x;
        if (corner == 0 || c.x > xMax) xMax = c.x;
        if (corner == 0 || c.y < yMin) yMin = c.y;
        if (corner == 0 || c.y > yMax) yMax = c.y;
    }
    const double width = std::max(widthPx, 1);
    const double height = std::max(heightPx, 1);
    IsoView view;
    view.scale = 1.3 * std::max(std::fabs(xMax - xMin) / width, std::fabs(yMax - yMin) / height);
    // A box without extent on the screen has no scale of its own; any scale centres its one point.
    if (!(view.scale > 0) || !std::isfinite(view.scale)) view.scale = 1;
    view.offX = (width - (xMax - xMin) / view.scale) / 2 - xMin / view.scale;
    view.offY = (height - (yMax - yMin) / view.scale) / 2 - yMin / view.scale;
    return view;
}

}  // namespace rz
