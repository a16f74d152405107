// Draws the program's icon: an amber bottle standing before a corrugated box on a dark rounded
// square, in the colours of the splash picture. One drawing on a 256-unit square, rendered at each
// size of the hicolor icon theme as a 32-bit PNG with transparency.
//
// Build and run once from the repository root (writes <folder>/hicolor/<n>x<n>/apps/rurozorer.png):
//   g++ -std=c++20 -O2 -fPIC tools/icongen/IconGen.cpp -o /tmp/icongen $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/icongen resources/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const QColor kKraft(214, 160, 98);
const QColor kKraftEdge(92, 58, 26);
const QColor kAmber(176, 92, 18);

void Background(QPainter& p) {
    QLinearGradient g(0, 0, 0, 256);
    g.setColorAt(0, QColor(44, 58, 78));
    g.setColorAt(1, QColor(18, 24, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
}

// The box seen slightly from above: front face, side face, top.
void Box(QPainter& p) {
    const QPolygonF front({QPointF(40, 120), QPointF(160, 120), QPointF(160, 222), QPointF(40, 222)});
    const QPolygonF side({QPointF(160, 120), QPointF(214, 96), QPointF(214, 196), QPointF(160, 222)});
    const QPolygonF top({QPointF(40, 120), QPointF(94, 96), QPointF(214, 96), QPointF(160, 120)});
    QLinearGradient frontShade(40, 120, 160, 222);
    frontShade.setColorAt(0, kKraft.lighter(112));
    frontShade.setColorAt(1, kKraft.darker(108));
    p.setBrush(frontShade);
    p.setPen(QPen(kKraftEdge, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(front);
    p.setBrush(kKraft.darker(135));
    p.drawPolygon(side);
    p.setBrush(kKraft.lighter(120));
    p.drawPolygon(top);
    // Tape across the top and down the front.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 122, 64, 190));
    p.drawPolygon(QPolygonF({QPointF(60, 111), QPointF(70, 106), QPointF(190, 106), QPointF(180, 111)}));
}

// The bottle in front of the box: body, shoulder, neck and a lit edge.
void Bottle(QPainter& p) {
    QPainterPath bottle;
    bottle.moveTo(104, 236);
    bottle.lineTo(104, 122);
    bottle.cubicTo(104, 96, 124, 90, 126, 70);
    bottle.lineTo(126, 30);
    bottle.lineTo(150, 30);
    bottle.lineTo(150, 70);
    bottle.cubicTo(152, 90, 172, 96, 172, 122);
    bottle.lineTo(172, 236);
    bottle.closeSubpath();
    QLinearGradient glass(104, 0, 172, 0);
    glass.setColorAt(0, kAmber.darker(160));
    glass.setColorAt(0.3, kAmber.lighter(125));
    glass.setColorAt(1, kAmber.darker(190));
    p.setBrush(glass);
    p.setPen(QPen(QColor(70, 34, 6), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bottle);
    // Finish of the neck.
    p.setBrush(kAmber.darker(130));
    p.drawRoundedRect(QRectF(122, 22, 32, 14), 4, 4);
    // Highlight.
    p.setPen(QPen(QColor(255, 226, 170, 190), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(116, 132), QPointF(116, 220));
    // Label.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 228, 200));
    p.drawRect(QRectF(106, 150, 64, 40));
    p.setBrush(QColor(160, 40, 30));
    p.drawRect(QRectF(106, 162, 64, 8));
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    Background(p);
    Box(p);
    Bottle(p);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icons");
    for (int size : kSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/rurozorer.png");
        if (!Icon(size).convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
