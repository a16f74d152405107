#include "main/BottleOutline.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"

namespace rz {

namespace {

// Follows the outline without painting: the pen's place is all the outline asks of it.
class NoPen {
public:
    void MoveTo(int x, int y) { at_ = {x, y}; }
    void LineTo(int x, int y) { at_ = {x, y}; }
    void Arc(int, int, int, int, int, int, int, int) {}
    QPoint PenPos() const { return at_; }

private:
    QPoint at_;
};

// The outline's arithmetic, in its order, with each stroke handed to the pen.
template <class Pen>
OutlinePlacement TraceOutline(Pen& canvas, int w, int hpx, const OutlineInput& in) {
    OutlinePlacement at;
    const double Dmax = MaxDiameter(in.D);
    at.scale = std::min(Div(hpx, in.h + 10), Div(w, (Dmax + 10) * 2));
    const double s = at.scale;
    at.cx = PixelOf(w / 2.0);
    const int cx = at.cx;
    auto row = [&](double z) { return PixelOf((in.h - z) * s); };
    auto half = [&](double d) { return PixelOf(d / 2 * s); };
    const int bottom = PixelOf(in.h * s);

    // Left side up to D5 at h1.
    canvas.MoveTo(cx - half(in.D[0]), bottom);
    for (int i = 1; i <= 4; ++i) canvas.LineTo(cx - half(in.D[i]), row(in.H[i]));
    at.x5 = canvas.PenPos().x();
    at.y5 = canvas.PenPos().y();
    const int x5 = at.x5, y5 = at.y5;

    const double D5 = in.D[4], D6 = in.D[5];
    const double h1 = in.H[4], h2 = in.H[5];
    const double a = (D5 - D6) / 2, b = h2 - h1;
    const ShoulderArc arc = ComputeShoulderArc(D5, D6, h1, h2);
    const double R = arc.radius;
    int rx1, ry1, rx2, ry2;
    if (b >= a) {
        rx1 = x5;
        ry1 = PixelOf(y5 - R * s);
        rx2 = PixelOf(x5 + 2 * R * s);
        ry2 = PixelOf(y5 + R * s);
    } else {
        rx1 = cx - PixelOf((D6 / 2 + R) * s);
        ry1 = row(h2);
        rx2 = cx - PixelOf((D6 / 2 - R) * s);
        ry2 = PixelOf((in.h - h2) * s + 2 * R * s);
    }
    const int xn = PixelOf((D5 - D6) / 2 * s + x5);
    const int yn = y5 - PixelOf((h2 - h1) * s);
    canvas.Arc(rx1, ry1, rx2, ry2, xn, yn, x5, y5);

    // Neck and top.
    canvas.MoveTo(xn, yn);
    canvas.LineTo(xn, 0);
    canvas.LineTo(w - xn, 0);
    canvas.LineTo(w - xn, yn);

    // The right shoulder mirrors the left one.
    canvas.Arc(w - rx2, ry1, w - rx1, ry2, w - x5, y5, w - xn, yn);

    // Right side down to the bottom, then the bottom line.
    canvas.MoveTo(w - x5, y5);
    for (int i = 4; i >= 1; --i) canvas.LineTo(cx + half(in.D[i]), row(in.H[i]));
    canvas.LineTo(cx + half(in.D[0]), bottom);
    canvas.LineTo(cx - half(in.D[0]), bottom);

    if (in.hb > 0) {
        const double c = in.D[0] / 2 - 3 * in.t;
        const double Rb = DomeRadius(in.D[0], in.t, in.hb);
        canvas.Arc(cx - PixelOf(Rb * s), PixelOf((in.h - in.hb) * s), cx + PixelOf(Rb * s),
                   PixelOf((in.h - in.hb + 2 * Rb) * s), cx + PixelOf(c * s), bottom, cx - PixelOf(c * s), bottom);
    }
    return at;
}

}  // namespace

OutlinePlacement DrawBottleOutline(QImage& picture, const OutlineInput& in) {
    Canvas canvas(picture);
    canvas.brush.color = Colors::BtnFace;
    canvas.FillRect(0, 0, picture.width(), picture.height());
    canvas.pen = CanvasPen{Colors::Red, 1, Qt::SolidLine};
    return TraceOutline(canvas, picture.width(), picture.height(), in);
}

OutlinePlacement PlaceBottleOutline(int width, int height, const OutlineInput& in) {
    NoPen pen;
    return TraceOutline(pen, width, height, in);
}

OutlineInput DrawnMeasuresOf(const DesignParameters& p, double kk, double kh) {
    // Read in the order the window reads its edits, so that of several bad texts the same one stops it.
    const double h = StrToFloat(p.height);
    std::array<double, 6> D{}, H{};
    for (int i = 0; i < 6; ++i) D[i] = StrToFloat(p.diameters[i]);
    for (int i = 0; i < 6; ++i) H[i] = StrToFloat(p.stationHeights[i]);
    OutlineInput in;
    // The front view shows the lengths (k times the widths), the side view the widths; a flat
    // bottle seen from the side has the constant depth D1. The neck is round and never scaled.
    const bool front = p.viewIndex == 0;
    const double k = StrToFloat(p.compression);
    const bool flatSide = !front && p.shapeIndex == 3;
    for (int i = 0; i < 5; ++i) {
        const double body = flatSide ? D[0] : D[i];
        const bool scaled = i > 0 || !p.fixBottom;
        in.D[i] = body * (front ? k : 1) * (scaled ? 1 + kk : 1);
    }
    in.D[5] = D[5];
    for (int i = 0; i < 6; ++i) in.H[i] = H[i] * kh;
    in.h = h * kh;
    in.hb = StrToFloat(p.pushUp);
    in.t = StrToFloat(p.wall);
    return in;
}

double DrawnHalfWidth(const FillLevelResult& level, double k, int viewIndex) {
    // The front view shows the bottle's length, k times its width, below the round neck.
    return level.inBody && viewIndex == 0 ? level.x * k : level.x;
}

LevelLinePixels PlaceLevelLine(const OutlinePlacement& at, double h, double y, double x) {
    return {PixelOf((h - y) * at.scale), PixelOf(x * at.scale)};
}

void DrawLevelLine(QImage& picture, const OutlinePlacement& at, double h, double y, double x) {
    Canvas canvas(picture);
    canvas.pen = CanvasPen{Colors::Green, 1, Qt::SolidLine};
    const LevelLinePixels line = PlaceLevelLine(at, h, y, x);
    canvas.MoveTo(at.cx - line.halfX, line.y);
    canvas.LineTo(at.cx + line.halfX, line.y);
}

}  // namespace rz
