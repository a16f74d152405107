#include "main/MeasuresSketch.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <utility>

#include "platform/Canvas.h"

namespace rz {

namespace {

constexpr int kWidth = 89;
constexpr int kHeight = 97;

// The default bottle, scaled to the picture: heights in millimetres above the base.
constexpr double kBottleHeight = 200;
constexpr double kStations[] = {0, 50, 70, 90, 110, 160};  // D1 ... D6
constexpr double kBase = 89.5;                             // row of the base
constexpr double kTop = 5.5;                               // row of the mouth
constexpr double kCentre = 38.5;
constexpr double kBodyHalf = 15;  // drawn a little wider than to scale, to leave room for the marks
constexpr double kNeckHalf = 6;

double RowOf(double height) { return kBase - (kBase - kTop) * height / kBottleHeight; }

// A dimension line with an arrow head at each end.
void Dimension(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    for (const auto& [tip, direction] : {std::pair{from, along}, std::pair{to, -along}}) {
        const QPointF back = tip + direction * 3.0;
        p.drawPolygon(QPolygonF({tip, back + across * 1.5, back - across * 1.5}));
    }
}

}  // namespace

QImage MeasuresSketch() {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(Colors::White);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double shoulder = RowOf(kStations[4]);
    const double neck = RowOf(kStations[5]);
    const double left = kCentre - kBodyHalf;
    const double right = kCentre + kBodyHalf;

    // Outline: body, shoulder, neck; the push-up of the base as a dome inside.
    QPainterPath outline;
    outline.moveTo(left, kBase);
    outline.lineTo(left, shoulder);
    outline.quadTo(left, neck + 2, kCentre - kNeckHalf, neck);
    outline.lineTo(kCentre - kNeckHalf, kTop);
    outline.lineTo(kCentre + kNeckHalf, kTop);
    outline.lineTo(kCentre + kNeckHalf, neck);
    outline.quadTo(right, neck + 2, right, shoulder);
    outline.lineTo(right, kBase);
    outline.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    p.setBrush(QColor(225, 238, 250));
    p.drawPath(outline);
    QPainterPath dome;
    dome.moveTo(left + 3, kBase);
    dome.quadTo(kCentre, kBase - 11, right - 3, kBase);
    p.setBrush(Colors::White);
    p.drawPath(dome);

    const QColor mark(200, 0, 0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    p.setFont(font);

    // The diameters: a dotted line across the bottle at each station, named on the left; the neck's
    // name stands right of the neck, where the shoulder leaves room.
    const char* const names[] = {"D1", "D2", "D3", "D4", "D5", "D6"};
    for (int i = 0; i < 6; ++i) {
        const bool neckStation = i == 5;
        const double row = i == 0 ? kBase - 0.5 : RowOf(kStations[i]);
        const double half = neckStation ? kNeckHalf : kBodyHalf;
        p.setPen(QPen(mark, 0.8, Qt::DotLine));
        if (i > 0) p.drawLine(QPointF(kCentre - half - (neckStation ? 0 : 2), row), QPointF(kCentre + half, row));
        p.setPen(mark);
        const QRectF box =
            neckStation ? QRectF(kCentre + half + 2, row - 9, 12, 8) : QRectF(7, row - 4.5, kCentre - half - 10, 9);
        p.drawText(box, (neckStation ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   QString::fromLatin1(names[i]));
    }

    // Heights, measured from the base: h on the left, h1 and h2 on the right.
    p.setPen(QPen(Colors::Gray, 0.6));
    p.drawLine(QPointF(1, kBase), QPointF(left, kBase));
    p.drawLine(QPointF(1, kTop), QPointF(kCentre - kNeckHalf, kTop));
    p.drawLine(QPointF(right, kBase), QPointF(87, kBase));
    p.drawLine(QPointF(right, shoulder), QPointF(70, shoulder));
    p.drawLine(QPointF(kCentre + kNeckHalf, neck), QPointF(87, neck));
    p.setPen(QPen(mark, 0.8));
    p.setBrush(mark);
    Dimension(p, QPointF(3.5, kBase), QPointF(3.5, kTop));
    Dimension(p, QPointF(67.5, kBase), QPointF(67.5, shoulder));
    Dimension(p, QPointF(84.5, kBase), QPointF(84.5, neck));
    // The raise of the base, from the base up to the top of the dome.
    Dimension(p, QPointF(kCentre, kBase), QPointF(kCentre, kBase - 5.5));
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(5, 28, 8, 9), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("h"));
    p.drawText(QRectF(56, 56, 11, 9), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("h1"));
    p.drawText(QRectF(73, 36, 11, 9), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("h2"));
    p.drawText(QRectF(kCentre + 1, kBase - 15, 12, 9), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("hb"));
    return image;
}

}  // namespace rz
