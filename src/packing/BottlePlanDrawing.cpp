/*
 * Draws a box floor and its bottles onto a picture. It scales the floor to fit inside a 35-pixel
 * margin and centres it, outlines it and captions its size. When the cells are too small to see,
 * it fills the floor solid; otherwise it draws the optional lattice lines and one circle per cell.
 */
#include "packing/BottlePlanDrawing.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/FormatPattern.h"
#include "platform/Localization.h"

namespace rz {
namespace {

const QColor kBottleFill{204, 230, 255};

}  // namespace

void DrawBottlePlan(QImage& picture, const BottlePlan& plan) {
    picture.fill(Qt::white);
    if (plan.boxLength <= 0 || plan.boxWidth <= 0) return;
    const double wp = picture.width(), hp = picture.height();
    // Pixels per millimetre: the smaller of the two fits, 70 being the two 35-pixel margins. For
    // example, a 770 × 570 picture and a 350 × 250 mm floor give min(700/350, 500/250) = 2.
    const double s = std::min((wp - 70) / plan.boxLength, (hp - 70) / plan.boxWidth);
    // A picture narrower or lower than 70 pixels gives a negative scale; the negated test also
    // rejects NaN.
    if (!(s > 0)) return;
    const double w = s * plan.boxLength, h = s * plan.boxWidth;
    const double x0 = (wp - w) / 2, y0 = (hp - h) / 2;

    Canvas canvas(picture);
    canvas.pen = {Colors::Black, 3};
    canvas.brush.style = Qt::NoBrush;
    canvas.Rectangle(PixelOf(x0), PixelOf(y0), PixelOf(x0 + w), PixelOf(y0 + h));
    canvas.font = {QStringLiteral("Segoe UI"), 9, false, false, Colors::Black};
    // The caption sits 22 pixels above the outline but never above y = 2, so it stays inside the
    // picture.
    canvas.TextOut(PixelOf(x0), std::max(2, PixelOf(y0) - 22),
                   FormatPattern(LocalizedText(QStringLiteral("Внутреннее основание %.1f × %.1f мм")),
                                 {plan.boxLength, plan.boxWidth}));

    if (plan.columns <= 0 || plan.rows <= 0) return;
    // Cells split the floor evenly whatever the bottle diameter, so each circle is centred in its
    // cell.
    const double cw = plan.boxLength / plan.columns, ch = plan.boxWidth / plan.rows;
    // For example, 1000 columns on a 500 mm floor at 1 pixel per mm gives half-pixel cells, so the
    // floor is filled instead.
    if (cw * s < kSmallestDrawnCell || ch * s < kSmallestDrawnCell) {
        canvas.brush = {kBottleFill, Qt::SolidPattern};
        canvas.FillRect(PixelOf(x0) + 2, PixelOf(y0) + 2, PixelOf(x0 + w) - 1, PixelOf(y0 + h) - 1);
        return;
    }

    if (plan.lattice) {
        canvas.pen = {Colors::Red, 1};
        for (int t = 1; t < plan.columns; ++t) {
            const int x = PixelOf(t * cw * s + x0);
            canvas.MoveTo(x, PixelOf(y0));
            canvas.LineTo(x, PixelOf(y0 + h));
        }
        for (int u = 1; u < plan.rows; ++u) {
            const int y = PixelOf(u * ch * s + y0);
            canvas.MoveTo(PixelOf(x0), y);
            canvas.LineTo(PixelOf(x0 + w), y);
        }
    }

    // Radius in pixels; the circles overlap their neighbours if the diameter exceeds the cell.
    const double r = plan.bottleDiameter * s / 2;
    canvas.pen = {Colors::Blue, 1};
    canvas.brush = {kBottleFill, Qt::SolidPattern};
    for (int j = 0; j < plan.rows; ++j) {
        const double cy = (j + 0.5) * ch * s + y0;
        for (int i = 0; i < plan.columns; ++i) {
            const double cx = (i + 0.5) * cw * s + x0;
            canvas.Ellipse(PixelOf(cx - r), PixelOf(cy - r), PixelOf(cx + r), PixelOf(cy + r));
        }
    }
}

}  // namespace rz
