/*
 * Draws the vehicle loading picture into a white RGB bitmap: a titled floor plan of the spots,
 * each coloured by how many pallets it holds, and below it a titled side view of those pallets in
 * tiers. VehicleLoadingPicture chooses one millimetre-to-pixel scale for both views and passes
 * each view a Scale with its own origin. DrawPlan and DrawSide read the same floor spots and match
 * them by index to the perSpot counts.
 */
#include "packing/VehicleLoadingDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Localization.h"

namespace rz {
namespace {

constexpr int kMargin = 12;
constexpr int kTitleHeight = 28;  // from a title's top to its picture

const QColor kFloor{232, 232, 232};
const QColor kOnePallet{255, 216, 168};   // light orange
const QColor kTwoPallets{168, 212, 255};  // light blue
const QColor kPalletBase{205, 170, 125};  // the wooden pallet under its boxes

void Title(Canvas& canvas, int x, int y, const QString& text) {
    canvas.font.size = 11;
    canvas.font.bold = true;
    canvas.font.color = Colors::Black;
    canvas.brush.style = Qt::NoBrush;
    canvas.TextOut(x, y, text);
}

void Filled(Canvas& canvas, int x1, int y1, int x2, int y2, const QColor& fill) {
    canvas.brush.style = Qt::SolidPattern;
    canvas.brush.color = fill;
    canvas.Rectangle(x1, y1, x2, y2);
}

// Millimetres to pixels from an origin.
struct Scale {
    double s = 0;
    int x0 = 0, y0 = 0;
    // The origin is added after scaling, so x0 and y0 are already in pixels.
    int X(double mm) const { return x0 + PixelOf(mm * s); }
    int Y(double mm) const { return y0 + PixelOf(mm * s); }
};

void DrawPlan(Canvas& canvas, const Scale& at, const VehicleScene& scene) {
    const Vehicle& v = scene.vehicle;
    canvas.pen.color = Colors::Black;
    canvas.pen.width = 2;
    Filled(canvas, at.X(0), at.Y(0), at.X(v.length), at.Y(v.width), kFloor);
    canvas.pen.width = 1;
    canvas.font.size = 9;
    canvas.font.bold = true;
    for (std::size_t i = 0; i < scene.floor->spots.size(); ++i) {
        const FloorSpot& spot = scene.floor->spots[i];
        // A spot beyond the end of perSpot counts as empty: grey, dashed and filled like the
        // floor.
        const int pallets = i < scene.perSpot.size() ? scene.perSpot[i] : 0;
        const int x1 = at.X(spot.x), y1 = at.Y(spot.y);
        const int x2 = at.X(spot.x + spot.length), y2 = at.Y(spot.y + spot.width);
        canvas.pen.color = pallets > 0 ? Colors::Navy : Colors::Gray;
        canvas.pen.style = pallets > 0 ? Qt::SolidLine : Qt::DashLine;
        // Only counts of 1 and 2 get a pallet colour; any other count above 0 is filled like the
        // floor but keeps the navy solid outline.
        Filled(canvas, x1, y1, x2, y2, pallets == 2 ? kTwoPallets : pallets == 1 ? kOnePallet : kFloor);
        if (pallets == 2) {
            const QString twice = QStringLiteral("×2");
            canvas.brush.style = Qt::NoBrush;
            // Centres the label in the spot using the text's measured width and height.
            canvas.TextOut((x1 + x2 - canvas.TextWidth(twice)) / 2, (y1 + y2 - canvas.TextHeight(twice)) / 2, twice);
        }
    }
    canvas.pen.style = Qt::SolidLine;
}

void DrawSide(Canvas& canvas, const Scale& at, const VehicleScene& scene) {
    const Vehicle& v = scene.vehicle;
    // y grows downward on the picture: the floor is the bottom edge.
    auto up = [&](double mm) { return at.Y(v.height - mm); };
    canvas.pen.color = Colors::Black;
    canvas.pen.width = 2;
    Filled(canvas, at.X(0), up(v.height), at.X(v.length), up(0), Colors::White);
    canvas.pen.width = 1;
    const double h = std::min(scene.palletHeight, v.height);
    // Each drawn pallet is at most the vehicle's height tall, and its lowest 150 mm (or all of it,
    // if it is shorter) is drawn as the wooden base.
    const double base = std::min(150.0, h);
    // Stops at whichever is shorter, the spots or the perSpot counts.
    for (std::size_t i = 0; i < scene.floor->spots.size() && i < scene.perSpot.size(); ++i) {
        const FloorSpot& spot = scene.floor->spots[i];
        for (int tier = 0; tier < scene.perSpot[i]; ++tier) {
            // Tier k starts k × palletHeight above the floor, so two 1200 mm pallets start at 0
            // and 1200.
            const double bottom = tier * scene.palletHeight;
            canvas.pen.color = Colors::Navy;
            Filled(canvas, at.X(spot.x), up(bottom + h), at.X(spot.x + spot.length), up(bottom + base),
                   scene.perSpot[i] == 2 ? kTwoPallets : kOnePallet);
            Filled(canvas, at.X(spot.x), up(bottom + base), at.X(spot.x + spot.length), up(bottom), kPalletBase);
        }
    }
}

}  // namespace

QImage VehicleLoadingPicture(int width, int height, const VehicleScene& scene) {
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB888);
    picture.fill(Qt::white);
    Canvas canvas(picture);
    Title(canvas, kMargin, 8, LocalizedText(QStringLiteral("План пола")));
    const Vehicle& v = scene.vehicle;
    // The plan title is drawn before this check, so a scene with no floor or with no positive size
    // still gives a titled white picture.
    if (!scene.floor || !(v.length > 0) || !(v.width > 0) || !(v.height > 0)) return picture;

    // The plan and the side view share one scale: the floor's length across the picture, its width
    // and the height stacked below each other under their titles.
    const int across = width - 2 * kMargin;
    // Height left after two titles and three margins; a 600-pixel picture leaves 600 − 56 − 36 =
    // 508 pixels for the floor width plus the vehicle height.
    const int down = height - 2 * kTitleHeight - 3 * kMargin;
    // For example, across 876, length 13600, width 2450, height 2700 and down 508 give min(0.0644,
    // 0.0986), so the length sets the scale at about 0.0644 pixels per mm.
    const double s = std::min(across / v.length, down / (v.width + v.height));
    // A zero or non-finite scale leaves only the plan title drawn.
    if (!(s > 0) || !std::isfinite(s)) return picture;
    // Centres the views horizontally when the height limit, not the length, has set the scale.
    const int x0 = kMargin + (across - PixelOf(v.length * s)) / 2;
    const Scale plan{s, x0, 8 + kTitleHeight};
    DrawPlan(canvas, plan, scene);

    // The side view's title starts one margin below the plan's far edge.
    const int sideTitle = plan.Y(v.width) + kMargin;
    Title(canvas, kMargin, sideTitle, LocalizedText(QStringLiteral("Вид сбоку")));
    DrawSide(canvas, Scale{s, x0, sideTitle + kTitleHeight}, scene);
    return picture;
}

}  // namespace rz
