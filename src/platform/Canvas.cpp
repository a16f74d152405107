/*
 * Draws through one QPainter that stays open on the caller's image for the canvas's whole life and
 * is ended in the destructor. Each shape call first copies the public pen and brush fields into
 * the painter, so changing them takes effect on the next call. Text calls build a QFont from the
 * font field each time and measure it against the image. Right and bottom edges are made exclusive
 * by subtracting one pixel before Qt draws. The canvas keeps a reference, so the image must
 * outlive it.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/NumberFormat.h"

namespace rz {

// Clamping to ±1e7 keeps the later cast to int defined: 1e12 becomes 10000000. A NaN passes
// std::clamp unchanged, because every comparison with it is false, and goes on to Round.
int PixelOf(double coordinate) {
    constexpr double kLimit = 1e7;
    return static_cast<int>(Round(std::clamp(coordinate, -kLimit, kLimit)));
}

// painter_ is declared after image_, so the image is bound before the painter begins on it.
// Antialiasing is off so that integer lines and outlines land on whole pixels, while text stays
// smoothed.
Canvas::Canvas(QImage& image) : image_(image), painter_(&image_) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

Canvas::~Canvas() { painter_.end(); }

void Canvas::ApplyPen() {
    if (pen.style == Qt::NoPen) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    // Widths 0 and 1 both become Qt's cosmetic pen of width 0, which is one pixel wide at any
    // scale. Flat caps end a line exactly at its end points instead of running past them by half
    // the width.
    QPen qpen(pen.color, pen.width <= 1 ? 0 : pen.width, pen.style);
    qpen.setCapStyle(Qt::FlatCap);
    painter_.setPen(qpen);
}

void Canvas::ApplyBrush() {
    if (brush.style == Qt::NoBrush)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(QBrush(brush.color, brush.style));
}

QFont Canvas::MakeFont() const {
    QFont qfont(font.name);
    if (font.height > 0)
        qfont.setPixelSize(font.height);
    else
        qfont.setPointSize(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

void Canvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    ApplyPen();
    painter_.drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    ApplyPen();
    ApplyBrush();
    // A one-pixel outline of a w x h rectangle covers w + 1 columns in Qt: shrink by one.
    painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
    // A QRect built from two corners includes both of them, so x2 - 1 and y2 - 1 make the edges
    // exclusive: (0,0)-(10,5) fills 10 by 5 pixels. Only the brush colour is used; the brush
    // style, NoBrush included, plays no part here.
    painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush.color);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    ApplyPen();
    ApplyBrush();
    // Uses the same one-pixel shrink as Rectangle, so the outline stays inside x1..x2-1.
    painter_.drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void Canvas::Polygon(const QVector<QPoint>& points) {
    ApplyPen();
    ApplyBrush();
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

// Each point's direction is scaled by the radii, which measures the angle on the ellipse as if it
// were a unit circle; a zero radius divides by 1 instead. Example: centre (50,50), rx = ry = 50,
// start (100,50) gives 0°, end (50,0) gives 90°, so start16 = 0 and span16 = 1440.
ArcAngles ArcAnglesFor(double cx, double cy, double rx, double ry, int x3, int y3, int x4, int y4) {
    // Screen y grows downwards; counter-clockwise on screen is the positive angle.
    auto angleOf = [&](int x, int y) {
        const double dx = (x - cx) / (rx > 0 ? rx : 1);
        const double dy = (cy - y) / (ry > 0 ? ry : 1);
        double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        if (degrees < 0) degrees += 360.0;
        return degrees;
    };
    const double start = angleOf(x3, y3);
    double span = angleOf(x4, y4) - start;
    if (span <= 0) span += 360.0;  // equal points give the whole ellipse
    return ArcAngles{static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16))};
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ApplyPen();
    // The centre and radii are computed in double so that x1 + x2 cannot overflow int. The
    // bounding rectangle is normalised with min and max, so reversed corners draw the same arc.
    const double cx = (double(x1) + x2) / 2;
    const double cy = (double(y1) + y2) / 2;
    const ArcAngles angles =
        ArcAnglesFor(cx, cy, std::abs(double(x2) - x1) / 2, std::abs(double(y2) - y1) / 2, x3, y3, x4, y4);
    painter_.drawArc(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2))),
                     angles.start16, angles.span16);
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const QFont qfont = MakeFont();
    painter_.setFont(qfont);
    const QFontMetrics metrics(qfont, &image_);
    if (brush.style != Qt::NoBrush)
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brush.color);
    // The text is drawn with the font colour, which replaces the painter's pen; the next shape
    // call sets the pen again from pen.
    painter_.setPen(font.color);
    // drawText places the baseline, so y plus the ascent puts the top of the text at y.
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
    // The pen position moves to the right end of the text, so a following TextOut can continue the
    // line.
    penPos_ = QPoint(x + metrics.horizontalAdvance(text), y);
}

void Canvas::Draw(int x, int y, const QImage& picture) { painter_.drawImage(x, y, picture); }

void Canvas::StretchDraw(const QRect& rect, const QImage& picture) {
    // An empty rectangle or a null picture draws nothing. save and restore limit smooth scaling to
    // this one call.
    if (rect.isEmpty() || picture.isNull()) return;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(rect, picture);
    painter_.restore();
}
int Canvas::TextWidth(const QString& text) { return QFontMetrics(MakeFont(), &image_).horizontalAdvance(text); }

// The height depends only on the font, never on the text.
int Canvas::TextHeight(const QString& text) {
    (void)text;
    return QFontMetrics(MakeFont(), &image_).height();
}

}  // namespace rz
