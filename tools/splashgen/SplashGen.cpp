// Draws the program's splash picture (1536 x 1024, 24-bit PNG): a loaded pallet, an open
// corrugated box with its lattice and an amber bottle on a dark background, with the program's
// name. The bottom strip stays dark because the credit line of the window covers it.
//
// Build and run once from the repository root (output goes to the path given, default splash.png):
//   g++ -std=c++20 -O2 -fPIC tools/splashgen/SplashGen.cpp -o /tmp/splashgen $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/splashgen resources/splash.png
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QVector3D>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 1024;
constexpr int kCreditBar = 86;  // the window's 54-pixel credit line, scaled by 1.6

// Isometric view along (1, 1, 1): x runs to the lower right, y to the lower left, z up.
struct Iso {
    QPointF origin;
    double scale = 1.0;
    QPointF operator()(double x, double y, double z) const {
        const double c = 0.8660254037844386;
        return origin + QPointF((x - y) * c * scale, ((x + y) * 0.5 - z) * scale);
    }
};

QPolygonF Quad(const Iso& iso, QVector3D a, QVector3D b, QVector3D c, QVector3D d) {
    QPolygonF poly;
    for (const QVector3D& p : {a, b, c, d}) poly << iso(p.x(), p.y(), p.z());
    return poly;
}

QColor Shade(const QColor& base, double factor) {
    return QColor::fromRgbF(std::clamp(base.redF() * factor, 0.0, 1.0), std::clamp(base.greenF() * factor, 0.0, 1.0),
                            std::clamp(base.blueF() * factor, 0.0, 1.0));
}

// A face filled with a soft gradient from one edge to the opposite one, so flat faces do not look pasted on.
void FillFace(QPainter& p, const QPolygonF& face, const QColor& color, double lightAtStart = 1.06,
              double lightAtEnd = 0.92) {
    QLinearGradient g(face[0], face[2]);
    g.setColorAt(0, Shade(color, lightAtStart));
    g.setColorAt(1, Shade(color, lightAtEnd));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(face);
}

void Edge(QPainter& p, QPointF a, QPointF b, const QColor& color, double width = 1.4) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// Soft elliptic shadow on the floor.
void FloorShadow(QPainter& p, QPointF centre, double rx, double ry, double strength) {
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(0, 0, 0, int(200 * strength)));
    g.setColorAt(0.55, QColor(0, 0, 0, int(110 * strength)));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(centre);
    p.scale(1.0, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

const QColor kKraft(214, 160, 98);
const QColor kKraftEdge(92, 58, 26);
const QColor kTape(176, 122, 64);

// A closed shipping box with a tape strip over its top and down the front faces.
void ClosedBox(QPainter& p, const Iso& iso, double x0, double y0, double z0, double l, double w, double h) {
    const double x1 = x0 + l, y1 = y0 + w, z1 = z0 + h;
    const QPolygonF top = Quad(iso, {float(x0), float(y0), float(z1)}, {float(x1), float(y0), float(z1)},
                               {float(x1), float(y1), float(z1)}, {float(x0), float(y1), float(z1)});
    const QPolygonF left = Quad(iso, {float(x0), float(y1), float(z1)}, {float(x1), float(y1), float(z1)},
                                {float(x1), float(y1), float(z0)}, {float(x0), float(y1), float(z0)});
    const QPolygonF right = Quad(iso, {float(x1), float(y0), float(z1)}, {float(x1), float(y1), float(z1)},
                                 {float(x1), float(y1), float(z0)}, {float(x1), float(y0), float(z0)});
    FillFace(p, top, Shade(kKraft, 1.12), 1.08, 0.98);
    FillFace(p, left, Shade(kKraft, 0.92), 1.04, 0.90);
    FillFace(p, right, Shade(kKraft, 0.72), 1.0, 0.86);

    // Tape: along x over the middle of the top, then down the face at x1.
    const double ym = (y0 + y1) / 2, tw = w * 0.09;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kTape.red(), kTape.green(), kTape.blue(), 150));
    p.drawPolygon(Quad(iso, {float(x0), float(ym - tw), float(z1)}, {float(x1), float(ym - tw), float(z1)},
                       {float(x1), float(ym + tw), float(z1)}, {float(x0), float(ym + tw), float(z1)}));
    p.setBrush(QColor(kTape.red() * 0.8, kTape.green() * 0.8, kTape.blue() * 0.8, 150));
    p.drawPolygon(Quad(iso, {float(x1), float(ym - tw), float(z1)}, {float(x1), float(ym + tw), float(z1)},
                       {float(x1), float(ym + tw), float(z1 - h * 0.28)},
                       {float(x1), float(ym - tw), float(z1 - h * 0.28)}));
    // The seam between the two top flaps.
    Edge(p, iso(x0, ym, z1), iso(x1, ym, z1), QColor(120, 80, 40, 120), 1.0);

    const QColor edge = QColor(kKraftEdge.red(), kKraftEdge.green(), kKraftEdge.blue(), 170);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(top);
    p.drawPolygon(left);
    p.drawPolygon(right);
    // Sunlit front edge.
    Edge(p, iso(x0, y1, z1), iso(x1, y1, z1), QColor(255, 226, 180, 150), 1.6);
    Edge(p, iso(x1, y0, z1), iso(x1, y1, z1), QColor(255, 226, 180, 110), 1.4);
}

// A pallet of three deck-board runs on nine blocks, seen from the same side as the boxes.
void Pallet(QPainter& p, const Iso& iso, double l, double w, double deck, double blockH) {
    const QColor wood(196, 150, 96);
    const QColor woodDark(120, 84, 48);
    const double blockL = l * 0.14, blockW = w * 0.16;
    const double bottomH = deck;
    const double zBlocks = bottomH, zDeck = bottomH + blockH;
    auto slab = [&](double x0, double y0, double z0, double dl, double dw, double dh, const QColor& c) {
        const double x1 = x0 + dl, y1 = y0 + dw, z1 = z0 + dh;
        FillFace(p,
                 Quad(iso, {float(x0), float(y0), float(z1)}, {float(x1), float(y0), float(z1)},
                      {float(x1), float(y1), float(z1)}, {float(x0), float(y1), float(z1)}),
                 Shade(c, 1.1));
        FillFace(p,
                 Quad(iso, {float(x0), float(y1), float(z1)}, {float(x1), float(y1), float(z1)},
                      {float(x1), float(y1), float(z0)}, {float(x0), float(y1), float(z0)}),
                 Shade(c, 0.86));
        FillFace(p,
                 Quad(iso, {float(x1), float(y0), float(z1)}, {float(x1), float(y1), float(z1)},
                      {float(x1), float(y1), float(z0)}, {float(x1), float(y0), float(z0)}),
                 Shade(c, 0.66));
        p.setPen(QPen(QColor(60, 38, 18, 150), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF() << iso(x0, y1, z1) << iso(x1, y1, z1) << iso(x1, y0, z1));
        p.drawLine(iso(x1, y1, z1), iso(x1, y1, z0));
    };
    // Bottom boards, back to front.
    const double boardW = w * 0.16;
    for (double y : {0.0, (w - boardW) / 2, w - boardW}) slab(0, y, 0, l, boardW, bottomH, woodDark);
    // Blocks in a 3 x 3 grid, back to front by x + y.
    std::vector<std::pair<double, double>> blocks;
    for (double bx : {0.0, (l - blockL) / 2, l - blockL})
        for (double by : {0.0, (w - blockW) / 2, w - blockW}) blocks.push_back({bx, by});
    std::sort(blocks.begin(), blocks.end(),
              [](const auto& a, const auto& b) { return a.first + a.second < b.first + b.second; });
    for (const auto& [bx, by] : blocks) slab(bx, by, zBlocks, blockL, blockW, blockH, Shade(wood, 0.8));
    // Deck boards along y, with small gaps, back (small x) to front.
    const int boards = 7;
    const double gap = l * 0.025;
    const double bw = (l - gap * (boards - 1)) / boards;
    for (int i = 0; i < boards; ++i) slab(i * (bw + gap), 0, zDeck, bw, w, deck, i % 2 ? wood : Shade(wood, 1.05));
}

// An open box 0201 with its four flaps opened out and a cardboard lattice of nx x ny cells inside.
void OpenBox(QPainter& p, const Iso& iso, double l, double w, double h, int nx, int ny) {
    auto P = [&](double x, double y, double z) { return iso(x, y, z); };
    auto quad = [&](double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz,
                    double dx, double dy, double dz) {
        return QPolygonF() << P(ax, ay, az) << P(bx, by, bz) << P(cx, cy, cz) << P(dx, dy, dz);
    };
    const QColor inner = Shade(kKraft, 0.78);
    const QColor edgeColor(kKraftEdge.red(), kKraftEdge.green(), kKraftEdge.blue(), 190);

    // Flaps on the back edges, opened up and leaning back; we see their inner side.
    const double fw = w * 0.5;  // flap depth: half the box width, as on a 0201 box
    const double back = 0.62;   // radians from vertical
    {
        const double dy = fw * std::sin(back), dz = fw * std::cos(back);
        QPolygonF flap = quad(0, 0, h, l, 0, h, l, -dy, h + dz, 0, -dy, h + dz);
        FillFace(p, flap, Shade(kKraft, 0.98), 0.82, 1.05);
        p.setPen(QPen(edgeColor, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(flap);
        Edge(p, P(0, -dy, h + dz), P(l, -dy, h + dz), QColor(255, 230, 190, 120), 1.6);
    }
    {
        // The end flaps are drawn shorter so that they do not hide the lattice.
        const double dx = fw * 0.62 * std::sin(back), dz = fw * 0.62 * std::cos(back);
        QPolygonF flap = quad(0, 0, h, 0, w, h, -dx, w, h + dz, -dx, 0, h + dz);
        FillFace(p, flap, Shade(kKraft, 0.9), 0.8, 1.0);
        p.setPen(QPen(edgeColor, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(flap);
        Edge(p, P(-dx, 0, h + dz), P(-dx, w, h + dz), QColor(255, 230, 190, 100), 1.4);
    }

    // Inner sides of the back walls.
    FillFace(p, quad(0, 0, h, l, 0, h, l, 0, 0, 0, 0, 0), inner, 0.85, 0.55);
    FillFace(p, quad(0, 0, h, 0, w, h, 0, w, 0, 0, 0, 0), Shade(inner, 1.08), 0.9, 0.6);

    // Lattice: cell by cell from the back; each cell draws its floor, then the partitions in front
    // of the previous cells (their sides facing the viewer) with their top edges.
    const double lh = h * 0.96;
    const double cl = l / nx, cw = w / ny;
    const QColor partition = Shade(kKraft, 0.96);
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) cells.push_back({i, j});
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first + a.second < b.first + b.second; });
    for (const auto& [i, j] : cells) {
        const double x0 = i * cl, y0 = j * cw, x1 = x0 + cl, y1 = y0 + cw;
        FillFace(p, quad(x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0), Shade(inner, 0.45), 0.9, 0.7);
        if (i > 0) {
            FillFace(p, quad(x0, y0, lh, x0, y1, lh, x0, y1, 0, x0, y0, 0), partition, 1.0, 0.55);
        }
        if (j > 0) {
            FillFace(p, quad(x0, y0, lh, x1, y0, lh, x1, y0, 0, x0, y0, 0), Shade(partition, 0.9), 1.0, 0.5);
        }
        // Shade the floor of the cell where the partitions shadow it.
        QLinearGradient g(P(x0, y0, 0), P(x1, y1, 0));
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(quad(x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0));
    }
    // Top edges of the partitions, lit.
    p.setPen(QPen(QColor(248, 214, 160), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i < nx; ++i) p.drawLine(P(i * cl, 0, lh), P(i * cl, w, lh));
    for (int j = 1; j < ny; ++j) p.drawLine(P(0, j * cw, lh), P(l, j * cw, lh));
    // Slots where the partitions cross.
    p.setPen(QPen(QColor(120, 80, 40, 160), 1.2));
    for (int i = 1; i < nx; ++i)
        for (int j = 1; j < ny; ++j) {
            const QPointF c = P(i * cl, j * cw, lh);
            p.drawLine(c, c + QPointF(0, 7));
        }

    // Outer front walls.
    const QPolygonF front = quad(0, w, h, l, w, h, l, w, 0, 0, w, 0);
    const QPolygonF side = quad(l, 0, h, l, w, h, l, w, 0, l, 0, 0);
    FillFace(p, front, Shade(kKraft, 0.95), 1.06, 0.9);
    FillFace(p, side, Shade(kKraft, 0.74), 1.02, 0.86);
    // Board thickness along the rim: a thin light band.
    p.setPen(QPen(QColor(250, 222, 178), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(0, w, h), P(l, w, h));
    p.drawLine(P(l, 0, h), P(l, w, h));
    p.setPen(QPen(QColor(250, 222, 178, 170), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(0, 0, h), P(l, 0, h));
    p.drawLine(P(0, 0, h), P(0, w, h));
    p.setPen(QPen(edgeColor, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(front);
    p.drawPolygon(side);

    // Handling marks printed on the side wall: "this way up" arrows and a wine glass.
    {
        auto M = [&](double u, double z) { return P(l, u, z); };  // u runs along the side wall
        const QColor ink(70, 42, 16, 200);
        p.setPen(QPen(ink, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const double zc = h * 0.33, a = w * 0.035;
        for (double ua : {w * 0.22, w * 0.36}) {
            const QPointF tip = M(ua, zc + h * 0.15);
            p.drawLine(M(ua, zc - h * 0.15), tip);
            p.drawLine(tip, M(ua - a, zc + h * 0.07));
            p.drawLine(tip, M(ua + a, zc + h * 0.07));
        }
        // Glass: bowl, stem, foot.
        const double gu = w * 0.66;
        QPainterPath bowl;
        bowl.moveTo(M(gu - w * 0.065, zc + h * 0.16));
        bowl.cubicTo(M(gu - w * 0.07, zc + h * 0.0), M(gu + w * 0.07, zc + h * 0.0), M(gu + w * 0.065, zc + h * 0.16));
        bowl.closeSubpath();
        p.drawPath(bowl);
        p.drawLine(M(gu, zc + h * 0.04), M(gu, zc - h * 0.14));
        p.drawLine(M(gu - w * 0.045, zc - h * 0.14), M(gu + w * 0.045, zc - h * 0.14));
    }

    // Front flaps, opened out past horizontal; we see their outer side.
    const double drop = 1.68;  // radians from vertical
    {
        const double dy = fw * std::sin(drop), dz = fw * std::cos(drop);
        QPolygonF flap = quad(0, w, h, l, w, h, l, w + dy, h + dz, 0, w + dy, h + dz);
        FillFace(p, flap, Shade(kKraft, 1.1), 1.05, 0.95);
        p.setPen(QPen(edgeColor, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(flap);
        // Cut edge: the flutes of the corrugated board show as a row of small arches.
        const QPointF a = P(0, w + dy, h + dz), b = P(l, w + dy, h + dz);
        p.setPen(QPen(QColor(120, 80, 40, 170), 1.0));
        const int flutes = 38;
        for (int k = 0; k < flutes; ++k) {
            const QPointF s = a + (b - a) * (k / double(flutes));
            const QPointF e = a + (b - a) * ((k + 1) / double(flutes));
            QPainterPath arch;
            arch.moveTo(s);
            arch.quadTo((s + e) / 2 + QPointF(0, 4.5), e);
            p.drawPath(arch);
        }
        Edge(p, a, b, QColor(250, 222, 178), 1.4);
    }
    {
        const double f = fw * 0.62;
        const double dx = f * std::sin(drop), dz = f * std::cos(drop);
        QPolygonF flap = quad(l, 0, h, l, w, h, l + dx, w, h + dz, l + dx, 0, h + dz);
        FillFace(p, flap, Shade(kKraft, 0.92), 1.04, 0.9);
        p.setPen(QPen(edgeColor, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(flap);
        Edge(p, P(l + dx, 0, h + dz), P(l + dx, w, h + dz), QColor(250, 222, 178, 200), 1.4);
    }
}

// The outline of a bottle standing with its base centre at the origin, height in pixels.
QPainterPath BottleOutline(double height, double bodyRadius) {
    const double H = height, R = bodyRadius;
    const double neckR = R * 0.34, lipR = R * 0.40;
    const double bodyTop = -H * 0.56, shoulderTop = -H * 0.78, neckTop = -H * 0.955;
    const double corner = R * 0.22;
    QPainterPath path;
    path.moveTo(-R + corner, 0);
    path.lineTo(R - corner, 0);
    path.quadTo(R, 0, R, -corner);
    path.lineTo(R, bodyTop);
    path.cubicTo(R, bodyTop - (shoulderTop - bodyTop) * -0.55, neckR, shoulderTop + (bodyTop - shoulderTop) * 0.45,
                 neckR, shoulderTop);
    path.lineTo(neckR, neckTop);
    path.lineTo(lipR, neckTop);
    path.quadTo(lipR + R * 0.03, -H + R * 0.03, lipR - R * 0.02, -H);
    path.lineTo(-lipR + R * 0.02, -H);
    path.quadTo(-lipR - R * 0.03, -H + R * 0.03, -lipR, neckTop);
    path.lineTo(-neckR, neckTop);
    path.lineTo(-neckR, shoulderTop);
    path.cubicTo(-neckR, shoulderTop + (bodyTop - shoulderTop) * 0.45, -R, bodyTop - (shoulderTop - bodyTop) * -0.55,
                 -R, bodyTop);
    path.lineTo(-R, -corner);
    path.quadTo(-R, 0, -R + corner, 0);
    path.closeSubpath();
    return path;
}

// A glass bottle with the given glass colour (dark edge, body, light), a liquid level and highlights.
void Bottle(QPainter& p, QPointF base, double height, double radius, const QColor& dark, const QColor& mid,
            const QColor& light, double fillLevel) {
    p.save();
    p.translate(base);
    const QPainterPath outline = BottleOutline(height, radius);

    // Glass body: across-the-body gradient gives the roundness.
    QLinearGradient across(-radius, 0, radius, 0);
    across.setColorAt(0.0, dark);
    across.setColorAt(0.18, mid);
    across.setColorAt(0.42, light);
    across.setColorAt(0.70, mid);
    across.setColorAt(1.0, Shade(dark, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(across);
    p.drawPath(outline);

    // The product inside: darker below the level, clipped to the inside of the glass.
    p.save();
    p.setClipPath(outline);
    const double level = -height * fillLevel;
    QLinearGradient liquid(-radius, 0, radius, 0);
    liquid.setColorAt(0.0, QColor(0, 0, 0, 120));
    liquid.setColorAt(0.45, QColor(0, 0, 0, 40));
    liquid.setColorAt(1.0, QColor(0, 0, 0, 140));
    p.setBrush(liquid);
    p.drawRect(QRectF(-radius * 2, level, radius * 4, height));
    p.setPen(QPen(QColor(255, 255, 255, 70), 2.0));
    p.drawLine(QPointF(-radius, level), QPointF(radius, level));
    // Glass thickness at the base.
    QLinearGradient baseGlow(0, 0, 0, -radius * 0.35);
    baseGlow.setColorAt(0, QColor(255, 255, 255, 70));
    baseGlow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(baseGlow);
    p.drawRect(QRectF(-radius, -radius * 0.35, radius * 2, radius * 0.35));
    p.restore();

    // Label band.
    {
        const double top = -height * 0.47, bottom = -height * 0.20;
        QRectF band(-radius, top, radius * 2, bottom - top);
        QLinearGradient paper(-radius, 0, radius, 0);
        paper.setColorAt(0.0, QColor(150, 138, 116));
        paper.setColorAt(0.35, QColor(246, 238, 220));
        paper.setColorAt(0.75, QColor(226, 214, 190));
        paper.setColorAt(1.0, QColor(120, 108, 90));
        p.save();
        p.setClipPath(outline);
        p.setBrush(paper);
        p.drawRect(band);
        p.setPen(QPen(QColor(150, 90, 30), 2.0));
        p.drawLine(QPointF(-radius, top + 8), QPointF(radius, top + 8));
        p.drawLine(QPointF(-radius, bottom - 8), QPointF(radius, bottom - 8));
        QFont f("Liberation Serif");
        f.setPixelSize(int(radius * 0.36));
        f.setItalic(true);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(110, 60, 20));
        p.drawText(band.adjusted(0, 0, 0, -radius * 0.12), Qt::AlignCenter, QStringLiteral("Rurozorer"));
        QFont s("Liberation Sans");
        s.setPixelSize(int(radius * 0.15));
        s.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(s);
        p.setPen(QColor(120, 90, 60));
        p.drawText(QRectF(-radius, (top + bottom) / 2 + radius * 0.18, radius * 2, radius * 0.3), Qt::AlignCenter,
                   QStringLiteral("0,5 L"));
        p.restore();
    }

    // Highlights: a long soft streak on the left, a thin one on the right, one on the shoulder and neck.
    p.save();
    p.setClipPath(outline);
    auto streak = [&](QRectF r, int alpha) {
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(0.5, QColor(255, 255, 255, alpha));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
    };
    streak(QRectF(-radius * 0.70, -height * 0.55, radius * 0.30, height * 0.50), 150);
    streak(QRectF(radius * 0.58, -height * 0.52, radius * 0.12, height * 0.44), 80);
    streak(QRectF(-radius * 0.24, -height * 0.93, radius * 0.14, height * 0.18), 130);
    p.restore();

    // Rim of the lip.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

void Background(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(22, 36, 54));
    sky.setColorAt(0.55, QColor(14, 24, 38));
    sky.setColorAt(0.82, QColor(8, 14, 24));
    sky.setColorAt(1.0, QColor(3, 5, 9));
    p.fillRect(0, 0, kWidth, kHeight, sky);

    // A warm glow behind the objects and a cool one behind the title.
    QRadialGradient warm(QPointF(kWidth * 0.55, 640), 700);
    warm.setColorAt(0, QColor(120, 86, 46, 70));
    warm.setColorAt(1, QColor(120, 86, 46, 0));
    p.fillRect(0, 0, kWidth, kHeight, warm);
    QRadialGradient cool(QPointF(kWidth * 0.5, 150), 620);
    cool.setColorAt(0, QColor(60, 120, 170, 55));
    cool.setColorAt(1, QColor(60, 120, 170, 0));
    p.fillRect(0, 0, kWidth, kHeight, cool);

    // Floor: a faint lit surface that fades out before the credit strip.
    const double floorY = 770;
    QLinearGradient floor(0, floorY, 0, kHeight - kCreditBar);
    floor.setColorAt(0, QColor(255, 255, 255, 0));
    floor.setColorAt(0.25, QColor(255, 236, 210, 12));
    floor.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, floorY, kWidth, kHeight - kCreditBar - floorY), floor);

    // Fine noise so the large gradients do not band.
    QRandomGenerator rng(20240611);
    QImage* img = static_cast<QImage*>(p.device());
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img->scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int n = int(rng.bounded(3)) - 1;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

void Title(QPainter& p) {
    QFont title("Liberation Sans");
    title.setPixelSize(132);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const QString name = QStringLiteral("Rurozorer");
    const QFontMetricsF fm(title);
    const double width = fm.horizontalAdvance(name);
    const double x = (kWidth - width) / 2, baseline = 190;

    QPainterPath text;
    text.addText(x, baseline, title, name);
    // Soft drop shadow.
    p.save();
    p.translate(0, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(text);
    p.restore();
    QLinearGradient g(0, baseline - fm.capHeight(), 0, baseline);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(196, 222, 242));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(text);

    // Accent rule in the amber of the bottle.
    const double ruleY = baseline + 36;
    QLinearGradient rule(kWidth / 2 - 260, 0, kWidth / 2 + 260, 0);
    rule.setColorAt(0, QColor(230, 150, 50, 0));
    rule.setColorAt(0.5, QColor(240, 165, 60, 230));
    rule.setColorAt(1, QColor(230, 150, 50, 0));
    p.fillRect(QRectF(kWidth / 2 - 260, ruleY, 520, 3), rule);

    QFont sub("DejaVu Sans");
    sub.setPixelSize(38);
    p.setFont(sub);
    p.setPen(QColor(168, 190, 212));
    p.drawText(QRectF(0, ruleY + 18, kWidth, 56), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Бутылка · ящик · поддон — стоимость на литр"));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash.png");

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Background(p);
    Title(p);

    // Left: a pallet with a stack of 2 x 2 x 2 boxes.
    {
        const double s = 0.86, l = 300, w = 220;
        const Iso iso{QPointF(300, 668), s};
        FloorShadow(p, iso(l * 0.55, w * 0.55, 0) + QPointF(0, 14), 270, 62, 0.9);
        Pallet(p, iso, l, w, 12, 26);
        const double z0 = 12 + 26 + 12;
        const double bl = l / 2, bw = w / 2, bh = 98;
        struct Cell {
            int i, j, k;
        };
        std::vector<Cell> cells;
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) cells.push_back({i, j, k});
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell& a, const Cell& b) { return a.i + a.j + a.k < b.i + b.j + b.k; });
        for (const Cell& c : cells) ClosedBox(p, iso, c.i * bl, c.j * bw, z0 + c.k * bh, bl - 2, bw - 2, bh - 2);
    }
    // Centre: the open box with its lattice.
    {
        const double s = 0.86, l = 300, w = 230;
        const Iso iso{QPointF(790, 650), s};
        FloorShadow(p, iso(l * 0.55, w * 0.55, 0) + QPointF(0, 10), 260, 56, 0.9);
        OpenBox(p, iso, l, w, 170, 4, 3);
    }
    // Right: a green bottle behind an amber one.
    const double floorY = 880;
    FloorShadow(p, QPointF(1330, floorY - 16), 130, 22, 1.0);
    Bottle(p, QPointF(1352, floorY - 26), 420, 62, QColor(8, 52, 28), QColor(24, 110, 58), QColor(90, 186, 120), 0.74);
    FloorShadow(p, QPointF(1240, floorY + 2), 120, 20, 1.0);
    Bottle(p, QPointF(1238, floorY), 480, 76, QColor(70, 30, 4), QColor(176, 92, 16), QColor(236, 158, 56), 0.70);
    p.end();

    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
