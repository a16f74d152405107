#include "main/BottleOutline.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CheckedMath.h"

namespace rz {

OutlinePlacement DrawBottleOutline(QImage& picture, const OutlineInput& in) {
    Canvas canvas(picture);
    const int w = picture.width();
    const int hpx = picture.height();
    canvas.brush.color = Colors::BtnFace;
    canvas.FillRect(0, 0, w, hpx);
    canvas.pen = CanvasPen{Colors::Red, 1, Qt::SolidLine};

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

void DrawLevelLine(QImage& picture, const OutlinePlacement& at, double h, double y, double x) {
    Canvas canvas(picture);
    canvas.pen = CanvasPen{Colors::Green, 1, Qt::SolidLine};
    const int rowY = PixelOf((h - y) * at.scale);
    const int halfX = PixelOf(x * at.scale);
    canvas.MoveTo(at.cx - halfX, rowY);
    canvas.LineTo(at.cx + halfX, rowY);
}

}  // namespace rz
