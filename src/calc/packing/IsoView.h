#pragma once
// The parallel projection of the loaded-pallet picture. Scene points are in millimetres: x along the
// pallet length, y along its width, z downward from the top of the stack. Three turns about the
// coordinate axes bring x to the lower right, y to the lower left and z straight down on the
// screen, so the viewer looks from above the corner of greatest x and y; a scale and an offset
// then place the turned scene in the bitmap.
#include <QPoint>

namespace rz {

// A scene point. After every turn its coordinates are whole numbers; they are kept in doubles so
// that no pallet size, however absurd, overflows them.
struct IsoPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A turn about a coordinate axis through the origin (the rotation centre never moves): axis 1
// turns (y, z), axis 2 turns (x, z), axis 3 turns (x, y). Its cosine and sine are worked out once,
// since the picture turns every corner of every box by the same three angles.
struct AxisTurn {
    AxisTurn(int axis, double degrees);
    int axis;
    double cosine;
    double sine;
};

// The point turned and every coordinate, the unturned one included, truncated toward zero.
IsoPoint RotateAboutAxis(const IsoPoint& point, const AxisTurn& turn);
IsoPoint RotateAboutAxis(const IsoPoint& point, int axis, double degrees);

// Axis 1 by 90°, axis 2 by 45°, axis 1 by −30°, truncating after each turn.
IsoPoint IsoTransform(const IsoPoint& point);

// Where the turned scene lies in the bitmap.
struct IsoView {
    double scale = 1;  // millimetres of the turned scene per pixel
    double offX = 0;   // pixel column of the turned scene's origin
    double offY = 0;   // pixel row of the turned scene's origin

    // The pixel of a turned point (Z is dropped), each coordinate truncated toward zero.
    QPoint Project(const IsoPoint& turned) const;
    // The pixel of a scene point.
    QPoint Pixel(const IsoPoint& scenePoint) const { return Project(IsoTransform(scenePoint)); }
};

// The view that centres the turned box P–Q in a bitmap of the given size and fills 1/1.3 of it in
// its tighter direction. A box that turns into a single point is centred at scale 1.
IsoView FitIsoView(int widthPx, int heightPx, const IsoPoint& p, const IsoPoint& q);

}  // namespace rz
