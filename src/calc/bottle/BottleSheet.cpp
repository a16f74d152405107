/*
 * Turns a bottle design into a drawing sheet in the bottle's own millimetres. The builder first
 * makes the solid, the fill level of the nominal volume and the sorted station heights. Build()
 * then works in a fixed order: choose one or two views, pick the scale and place the views, draw
 * each view's profile, wall, axis, level and dimensions, and finally draw the frame and title
 * block. Paper sizes such as gaps, arrows and text heights are fixed in paper millimetres and are
 * divided by the scale through Paper(). Only the bottle's own measures grow or shrink with the
 * scale.
 */
#include "bottle/BottleSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bottle/BottleSolid.h"
#include "bottle/PackagingCosts.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

constexpr double Pi = std::numbers::pi;

// Paper millimetres.
constexpr double kMargin = 10, kFrame = 5;
// The title block is 120 mm wide and 8 rows of 5 mm, so 40 mm tall; it sits at the bottom right
// inside the margin.
constexpr double kTitleWidth = 120, kTitleRow = 5, kTitleRows = 8;
constexpr double kTextHeight = 3, kSmallText = 2.5;
constexpr double kArrowLength = 3, kArrowHalfWidth = 0.9;
// Columns of vertical dimensions: the first lies 8 mm beyond the widest point, each next one 9 mm
// further out, with 4 mm more for the last one's text.
constexpr double kFirstDimension = 8, kDimensionStep = 9, kTextRoom = 4;
constexpr double kAboveAndBelow = 12, kViewTitle = 8, kViewGap = 8, kRightOfSection = 22, kRightOfView = 8;
constexpr double kGap = 1.5;  // between a text or an extension line's end and the line it belongs to
// Width of a character against the capital height, for laying texts beside lines.
constexpr double kCharWidth = 0.75;
// Arcs that CAD programs cannot take as circles (an elliptic shoulder) are drawn as chords.
constexpr double kSheetChord = 0.05;
// The standard scales 1:n tried in turn until the drawing fits the page.
constexpr double kScales[] = {1, 2, 2.5, 4, 5, 10, 15, 20, 25, 50, 100};

// Maps any angle to [0, 360) degrees for the arcs. For example, -π/2 gives -90, fmod leaves -90,
// and adding 360 gives 270.
double Degrees(double radians) {
    double d = radians * 180 / Pi;
    d = std::fmod(d, 360);
    return d < 0 ? d + 360 : d;
}

// The half size of the solid's cross-section at a station in a section: width or length.
double StationHalf(const BottleProfile& p, int i, bool length) {
    // The width is D/2 at every station, and the neck (index 5) is round in both views. A flat
    // bottle keeps the length k·D1 at every body station; the other shapes scale their own
    // diameter by k. For example, k = 0.5 and D[2] = 80 give a half length of 20.
    if (!length || i == 5) return p.D[i] / 2;
    return p.Shape == ShapeFlat ? p.k * p.D[0] / 2 : p.k * p.D[i] / 2;
}

// One drawn section; origin is in the sheet's millimetres, while left and right stay paper
// millimetres until LayOut converts them.
struct View {
    bool length = false;         // the section through the length (front view), else through the width
    double reach = 0;            // the widest half size, mm
    double left = 0, right = 0;  // paper room beside the bottle for dimensions
    QPointF origin;              // the axis at the base line, sheet mm
};

// Holds everything one sheet needs. Build() must be called only once, because it moves the sheet
// out.
class SheetBuilder {
public:
    // The solid is built in the initializer list, before level_ can use its geometry. Heights keep
    // H[1..5] only where positive, plus h, then are sorted and deduplicated. For example, H = {0,
    // 50, 100, 150, 200, 230} and h = 280 give 50, 100, 150, 200, 230, 280. A shoulder of zero
    // height (H[4] == H[5]) yields one entry.
    SheetBuilder(const BottleDesign& design, const QDate& date, const std::function<QString(const QString&)>& tr)
        : design_(design), p_(design.profile), date_(date), tr_(tr), solid_(BuildBottleSolid(design.profile)) {
        level_ = FillLevel(p_, solid_.geometry, design.nominalLitres);
        for (int i = 1; i <= 5; ++i)
            if (p_.H[i] > 0) heights_.push_back(p_.H[i]);
        heights_.push_back(p_.h);
        std::sort(heights_.begin(), heights_.end());
        heights_.erase(std::unique(heights_.begin(), heights_.end()), heights_.end());
    }

    // LayOut must run before any drawing: it sets the scale that Paper() divides by and the
    // origins every view draws from.
    BottleSheet Build() {
        std::vector<View> views = ChooseViews();
        LayOut(views);
        for (const View& view : views) DrawView(view, views.size() > 1);
        DrawTitleBlock();
        return std::move(sheet_);
    }

private:
    // Paper millimetres to the sheet's.
    double Paper(double mm) const { return mm / sheet_.scale; }

    // True when any ring at either end of an outer piece is not a circle. This covers an ellipse
    // with different half sizes or any non-ellipse form. Only then does a second view add
    // information.
    bool SectionsDiffer() const {
        for (const SolidPiece& piece : solid_.outer.pieces)
            for (const Ring& ring : {piece.from, piece.to})
                if (std::abs(ring.halfLength - ring.halfWidth) > 1e-9 || ring.form != RingForm::Ellipse) return true;
        return false;
    }

    // With two views, the length (front) view comes first, on the left. The width view holds one
    // left column per station height plus one for the overall height. Six heights give 8 + 7·9 + 4
    // = 75 mm. The length view holds only the overall height: 8 + 9 + 4 = 21 mm. reach is the
    // largest half size at the ends of the outer pieces.
    std::vector<View> ChooseViews() const {
        std::vector<View> views;
        const bool two = SectionsDiffer();
        for (bool length : two ? std::vector<bool>{true, false} : std::vector<bool>{false}) {
            View v;
            v.length = length;
            for (const SolidPiece& piece : solid_.outer.pieces)
                for (const Ring& ring : {piece.from, piece.to})
                    v.reach = std::max(v.reach, length ? ring.halfLength : ring.halfWidth);
            if (!length) {
                v.left = kFirstDimension + double(heights_.size() + 1) * kDimensionStep + kTextRoom;
                v.right = kRightOfSection;
            } else {
                v.left = kFirstDimension + kDimensionStep + kTextRoom;
                v.right = kRightOfView;
            }
            views.push_back(v);
        }
        return views;
    }

    // The largest standard scale at which the views and their dimensions fit above the title block.
    void LayOut(std::vector<View>& views) {
        // The height includes the bottom glass under the base line. The title block tops out at 10
        // + 40 = 50 mm, which leaves 297 − 10 − 50 − 5 = 232 mm high and 190 mm wide.
        const double tall = p_.h + solid_.bottomThickness;
        const double titleTop = kMargin + kTitleRows * kTitleRow;
        const double roomHigh = kA4Height - kMargin - titleTop - kFrame;
        const double roomWide = kA4Width - 2 * kMargin;
        const double viewTitle = views.size() > 1 ? kViewTitle : 0;
        // If no scale fits, the smallest drawing (1:100) is used anyway.
        double n = kScales[std::size(kScales) - 1];
        // Scales are tried from 1:1 down, so the first that fits is the largest. For example, one
        // view with reach 40, six heights, h = 300 and d = 5: at 1:1 the width 75 + 80 + 22 = 177
        // fits, but 305 + 24 = 329 > 232. At 1:2 the height is 152.5 + 24 = 176.5, which fits, so
        // n = 2.
        for (double candidate : kScales) {
            const double s = 1 / candidate;
            double wide = kViewGap * double(views.size() - 1);
            for (const View& v : views) wide += v.left + 2 * v.reach * s + v.right;
            if (wide <= roomWide && tall * s + 2 * kAboveAndBelow + viewTitle <= roomHigh) {
                n = candidate;
                break;
            }
        }
        sheet_.scale = 1 / n;
        sheet_.scaleText = QStringLiteral("1:") + DrawingNumber(n);
        sheet_.page = QRectF(0, 0, Paper(kA4Width), Paper(kA4Height));

        const double s = sheet_.scale;
        double wide = kViewGap * double(views.size() - 1);
        for (const View& v : views) wide += v.left + 2 * v.reach * s + v.right;
        // Centres the row of views between the margins, in paper millimetres.
        double x = kMargin + (roomWide - wide) / 2;
        // The underside of the glass lands 12 mm above the title block plus the frame gap (67 mm
        // up the page); the base line sits d·s higher.
        const double baseY = titleTop + kFrame + kAboveAndBelow + solid_.bottomThickness * s;
        for (View& v : views) {
            // The axis lies half the view's width (reach) to the right of its left dimension room.
            // Paper() turns the paper position into sheet millimetres before reach, already in
            // sheet millimetres, is added.
            v.origin = QPointF(Paper(x + v.left) + v.reach, Paper(baseY));
            x += v.left + 2 * v.reach * s + v.right + kViewGap;
        }
    }

    // --- primitives -------------------------------------------------------------------------

    void Line(SheetLayer layer, QPointF a, QPointF b) {
        // Zero-length lines, such as those from coinciding ends, are dropped.
        if (a != b) sheet_.lines.push_back({layer, a, b});
    }
    void Text(SheetLayer layer, QPointF at, double paperHeight, const QString& text, bool centred) {
        sheet_.texts.push_back({layer, at, Paper(paperHeight), text, centred});
    }
    double TextWidth(const QString& text, double paperHeight) const {
        // An estimate only, since the real font is unknown here. For example, "123.5" at 3 mm
        // gives 5 · 0.75 · 3 = 11.25 paper mm.
        return Paper(kCharWidth * paperHeight * double(text.size()));
    }
    // Two 3 mm strokes spread 0.9 mm either side, leaning back from tip towards `towards`; only
    // the direction to `towards` matters. Equal points draw nothing.
    void Arrow(QPointF tip, QPointF towards) {
        const QPointF d = towards - tip;
        const double length = std::hypot(d.x(), d.y());
        if (length == 0) return;
        const QPointF u = d / length, n(-u.y(), u.x());
        const QPointF back = tip + u * Paper(kArrowLength);
        Line(SheetLayer::Dim, tip, back + n * Paper(kArrowHalfWidth));
        Line(SheetLayer::Dim, tip, back - n * Paper(kArrowHalfWidth));
    }
    // A dimension line between a and b with arrows at both ends.
    void DimensionLine(QPointF a, QPointF b) {
        Line(SheetLayer::Dim, a, b);
        Arrow(a, b);
        Arrow(b, a);
    }
    // Keeps the dimension's measure and ends alongside the drawn lines, for whoever reads the
    // sheet's dimensions.
    void Record(SheetDimension::Kind kind, const char* what, double value, const QString& text, QPointF from,
                QPointF to) {
        sheet_.dimensions.push_back({kind, QString::fromUtf8(what), value, text, from, to});
    }

    // --- the solid --------------------------------------------------------------------------

    // The half-profile of a surface on one side of the axis (side +1 right, -1 left).
    void DrawProfile(SheetLayer layer, const SolidSurface& surface, const View& v, double side) {
        const auto at = [&](double r, double z) { return v.origin + QPointF(side * r, z); };
        for (const SolidPiece& piece : surface.pieces) {
            const auto half = [&](const Ring& ring) { return v.length ? ring.halfLength : ring.halfWidth; };
            if (piece.kind == SolidPiece::Kind::Straight) {
                Line(layer, at(half(piece.from), piece.from.z), at(half(piece.to), piece.to.z));
            } else if (!v.length || piece.stretch == 1) {
                const double scale = v.length ? piece.stretch : 1;
                double a0 = piece.angleFrom, a1 = piece.angleTo;
                if (side < 0) {
                    a0 = Pi - a0;
                    a1 = Pi - a1;
                }
                sheet_.arcs.push_back({layer, at(piece.centreR * scale, piece.centreZ), piece.radius * scale,
                                       Degrees(std::min(a0, a1)), Degrees(std::max(a0, a1))});
            } else {
                const std::vector<QPointF> points = ArcPoints(piece, v.length);
                for (size_t i = 1; i < points.size(); ++i)
                    Line(layer, at(points[i - 1].x(), points[i - 1].y()), at(points[i].x(), points[i].y()));
            }
        }
    }

    // (half size, z) along an arc piece, chords within the sheet's tolerance.
    static std::vector<QPointF> ArcPoints(const SolidPiece& piece, bool length) {
        const double radius = piece.radius * (length ? std::max(1.0, piece.stretch) : 1.0);
        const double step = radius > kSheetChord ? 2 * std::acos(1 - kSheetChord / radius) : Pi / 8;
        const double sweep = piece.angleTo - piece.angleFrom;
        const int n = std::max(1, int(std::ceil(std::abs(sweep) / step)));
        std::vector<QPointF> points;
        for (int i = 0; i <= n; ++i) {
            const Ring ring = i == n ? piece.to : piece.AtAngle(piece.angleFrom + sweep * i / n);
            points.emplace_back(length ? ring.halfLength : ring.halfWidth, ring.z);
        }
        return points;
    }

    // Straight pieces give both ends, so points shared with the neighbouring piece appear twice in
    // the polygon.
    static std::vector<QPointF> ProfilePoints(const SolidSurface& surface, bool length) {
        std::vector<QPointF> points;
        for (const SolidPiece& piece : surface.pieces) {
            if (piece.kind == SolidPiece::Kind::Arc) {
                const std::vector<QPointF> arc = ArcPoints(piece, length);
                points.insert(points.end(), arc.begin(), arc.end());
            } else {
                points.emplace_back(length ? piece.from.halfLength : piece.from.halfWidth, piece.from.z);
                points.emplace_back(length ? piece.to.halfLength : piece.to.halfWidth, piece.to.z);
            }
        }
        return points;
    }

    // The cavity is drawn only on the right half, where the section shows the glass.
    void DrawView(const View& v, bool titled) {
        const BottleProfile& p = p_;
        const double d = solid_.bottomThickness;
        DrawProfile(SheetLayer::Outline, solid_.outer, v, -1);
        DrawProfile(SheetLayer::Outline, solid_.outer, v, 1);
        DrawProfile(SheetLayer::Inner, solid_.cavity, v, 1);

        // Walking the outer profile up and then the cavity profile down closes the glass outline
        // into one polygon.
        std::vector<QPointF> wall;
        for (const QPointF& q : ProfilePoints(solid_.outer, v.length)) wall.push_back(v.origin + q);
        const std::vector<QPointF> inner = ProfilePoints(solid_.cavity, v.length);
        for (auto it = inner.rbegin(); it != inner.rend(); ++it) wall.push_back(v.origin + *it);
        sheet_.walls.push_back(wall);

        const double overhang = Paper(5);
        Line(SheetLayer::Axis, v.origin + QPointF(0, -d - overhang), v.origin + QPointF(0, p.h + overhang));

        // Draws the fill level from the axis to the cavity wall, only when the nominal volume fits
        // in the bottle.
        if (level_.fits) {
            const double r = solid_.cavity.HalfSizeAt(level_.y, v.length);
            Line(SheetLayer::Inner, v.origin + QPointF(0, level_.y), v.origin + QPointF(r, level_.y));
        }
        if (titled)
            Text(SheetLayer::Text, v.origin + QPointF(0, p.h + Paper(kAboveAndBelow + 2)), kTextHeight,
                 tr_(v.length ? QStringLiteral("Анфас") : QStringLiteral("Профиль")), true);

        // The length view shows only the diameters and the overall height, in its single column
        // (place 0). The width view puts the overall height after its station columns.
        DrawDiameters(v);
        DrawOverallHeight(v, v.length ? 0 : double(heights_.size()));
        if (v.length) return;
        DrawStationHeights(v);
        DrawShoulderRadius(v);
        DrawBottom(v);
        DrawWall(v);
    }

    // --- dimensions -------------------------------------------------------------------------

    QString DiameterText(double value, bool round) const {
        // Adds the diameter sign only for a round section.
        return (round ? QStringLiteral("\u2300") : QString()) + DrawingNumber(value);
    }

    // The neck is always round. An ellipse or revolution shape is round in the width view, and in
    // the length view only when k is 1.
    bool RoundAt(int i, const View& v) const {
        return i == 5 || (p_.Shape != ShapeRectangular && p_.Shape != ShapeFlat && (!v.length || p_.k == 1));
    }

    // z is where the dimension line runs. Extension lines for D1 start at the underside (−d) and
    // for D6 at the top (h), and end kGap past the line. The other diameters' texts sit at a
    // quarter of the width on the left half, keeping clear of the axis.
    void DrawDiameters(const View& v) {
        const BottleProfile& p = p_;
        const double d = solid_.bottomThickness;
        const double below = -d - Paper(8), above = p.h + Paper(8);
        // D1 under the bottom, D6 over the neck, each with extension lines; the others across the
        // bottle at their stations, the text on the left half.
        for (int i = 0; i <= 5; ++i) {
            const double half = StationHalf(p, i, v.length);
            const QString text = DiameterText(2 * half, RoundAt(i, v));
            double z = i == 5 ? above : i == 0 ? below : p.H[i];
            if (i == 0 || i == 5) {
                const double from = i == 0 ? -d : p.h;
                const double beyond = i == 0 ? -Paper(kGap) : Paper(kGap);
                for (double side : {-1.0, 1.0})
                    Line(SheetLayer::Dim, v.origin + QPointF(side * half, from),
                         v.origin + QPointF(side * half, z + beyond));
            }
            const QPointF a = v.origin + QPointF(-half, z), b = v.origin + QPointF(half, z);
            DimensionLine(a, b);
            const double textX = i == 0 || i == 5 ? 0 : -half / 2;
            Text(SheetLayer::Dim, v.origin + QPointF(textX, z + Paper(1)), kTextHeight, text, true);
            static const char* const names[] = {"D1", "D2", "D3", "D4", "D5", "D6"};
            Record(SheetDimension::Kind::Linear, names[i], 2 * half, text, a, b);
        }
    }

    // A vertical dimension on the left at the given place in the row of them.
    void LeftHeight(const View& v, double place, double z0, double z1, double value, const char* what) {
        const double x = -v.reach - Paper(kFirstDimension + place * kDimensionStep);
        for (double z : {z0, z1}) {
            const double r = solid_.outer.HalfSizeAt(z, v.length);
            Line(SheetLayer::Dim, v.origin + QPointF(-r, z), v.origin + QPointF(x - Paper(kGap), z));
        }
        const QPointF a = v.origin + QPointF(x, z0), b = v.origin + QPointF(x, z1);
        DimensionLine(a, b);
        const QString text = DrawingNumber(value);
        Text(SheetLayer::Dim, v.origin + QPointF(x - Paper(kGap) - TextWidth(text, kTextHeight) / 2, (z0 + z1) / 2),
             kTextHeight, text, true);
        Record(SheetDimension::Kind::Linear, what, value, text, a, b);
    }

    // Every station height is measured from the base line (z = 0). The label comes from the first
    // name whose value matches, so a neck top equal to h is labelled "h". Column i follows height
    // order, the lowest nearest the bottle.
    void DrawStationHeights(const View& v) {
        for (size_t i = 0; i < heights_.size(); ++i) {
            const double z = heights_[i];
            const char* what = z == p_.h ? "h" : z == p_.H[5] ? "h2" : z == p_.H[4] ? "h1" : "H";
            LeftHeight(v, double(i), 0, z, z, what);
        }
    }

    // Measured from the underside of the bottom glass, so the value is h + d.
    void DrawOverallHeight(const View& v, double place) {
        const double d = solid_.bottomThickness;
        LeftHeight(v, place, -d, p_.h, p_.h + d, "overall");
    }

    // No shoulder (b ≤ 0) means no radius to show. The leader leaves the arc at half its angle,
    // runs 10 mm out along the radius, then 10 mm to the right. The arrow points at the arc from
    // outside.
    void DrawShoulderRadius(const View& v) {
        const double b = p_.H[5] - p_.H[4];
        if (b <= 0) return;
        const double R = solid_.geometry.ShoulderRadius, phi = solid_.geometry.ShoulderArcAngle;
        const QPointF centre = v.origin + QPointF(p_.D[4] / 2 - R, p_.H[4]);
        const QPointF onArc = centre + QPointF(R * std::cos(phi / 2), R * std::sin(phi / 2));
        const QPointF out = onArc + QPointF(std::cos(phi / 2), std::sin(phi / 2)) * Paper(10);
        const QPointF end = out + QPointF(Paper(10), 0);
        Line(SheetLayer::Dim, onArc, out);
        Line(SheetLayer::Dim, out, end);
        Arrow(onArc, out);
        const QString text = QStringLiteral("R") + DrawingNumber(R);
        Text(SheetLayer::Dim, out + QPointF(Paper(1), Paper(1)), kTextHeight, text, false);
        Record(SheetDimension::Kind::Radius, "R", R, text, centre, onArc);
    }

    // The bottom's glass under the base line on the right, the push-up's depth on the left.
    void DrawBottom(const View& v) {
        // The dimension column sits 6 mm right of the widest point. The two extension lines start
        // at the outer surface on the underside and at the cavity on the base line.
        const double d = solid_.bottomThickness;
        const double x = v.reach + Paper(6);
        Line(SheetLayer::Dim, v.origin + QPointF(p_.D[0] / 2, -d), v.origin + QPointF(x + Paper(kGap), -d));
        Line(SheetLayer::Dim, v.origin + QPointF(solid_.cavity.HalfSizeAt(0, false), 0),
             v.origin + QPointF(x + Paper(kGap), 0));
        const QPointF a = v.origin + QPointF(x, -d), b = v.origin + QPointF(x, 0);
        // Outside arrows: the layer is thinner than two arrowheads.
        Line(SheetLayer::Dim, a - QPointF(0, Paper(kArrowLength + 2)), b + QPointF(0, Paper(kArrowLength + 2)));
        // Giving the arrows a direction that points away from the layer turns their heads inward
        // from outside.
        Arrow(a, a - QPointF(0, 1));
        Arrow(b, b + QPointF(0, 1));
        const QString text = DrawingNumber(d);
        Text(SheetLayer::Dim, v.origin + QPointF(x + Paper(kGap), -d - Paper(kTextHeight + 1)), kTextHeight, text,
             false);
        Record(SheetDimension::Kind::Linear, "bottom", d, text, a, b);

        if (p_.hb <= 0) return;
        // The push-up depth is drawn at a quarter of |D1 − 6t| left of the axis. It runs from the
        // underside up hb, its text just under the top end.
        const double halfChord = std::abs(p_.D[0] - 6 * p_.t) / 2;
        const double dx = -halfChord / 2;
        const double top = p_.hb - d;
        Line(SheetLayer::Dim, v.origin + QPointF(0, top), v.origin + QPointF(dx - Paper(kGap), top));
        const QPointF from = v.origin + QPointF(dx, -d), to = v.origin + QPointF(dx, top);
        DimensionLine(from, to);
        const QString depth = DrawingNumber(p_.hb);
        Text(SheetLayer::Dim,
             v.origin + QPointF(dx - Paper(kGap) - TextWidth(depth, kTextHeight) / 2, top - Paper(kTextHeight)),
             kTextHeight, depth, true);
        Record(SheetDimension::Kind::Linear, "hb", p_.hb, depth, from, to);
    }

    // The wall of the tallest body section, across it at half its height.
    void DrawWall(const View& v) {
        // Among sections of equal height, the first wins. The wall is measured across the width
        // view only, from the outer surface inwards by that section's wall thickness.
        int tallest = 0;
        for (int i = 1; i < 4; ++i)
            if (p_.H[i + 1] - p_.H[i] > p_.H[tallest + 1] - p_.H[tallest]) tallest = i;
        const double z = (p_.H[tallest] + p_.H[tallest + 1]) / 2;
        const double outer = solid_.outer.HalfSizeAt(z, false);
        const double wall = solid_.bodyWalls[tallest];
        const QPointF a = v.origin + QPointF(outer - wall, z), b = v.origin + QPointF(outer, z);
        // The line reaches past the inner end by an arrow plus 2 mm and 12 mm past the outer end,
        // room for the text beyond b.
        Line(SheetLayer::Dim, a - QPointF(Paper(kArrowLength + 2), 0), b + QPointF(Paper(12), 0));
        Arrow(a, a - QPointF(1, 0));
        Arrow(b, b + QPointF(1, 0));
        const QString text = DrawingNumber(wall);
        Text(SheetLayer::Dim, b + QPointF(Paper(kArrowLength + 1), Paper(1)), kTextHeight, text, false);
        Record(SheetDimension::Kind::Linear, "wall", wall, text, a, b);
    }

    // --- title block ------------------------------------------------------------------------

    QString ShapeName() const {
        switch (p_.Shape) {
            case ShapeRectangular:
                return tr_(QStringLiteral("Прямоугольная"));
            case ShapeElliptic:
                return tr_(QStringLiteral("Эллиптическая"));
            case ShapeFlat:
                return tr_(QStringLiteral("Плоская прямоуг."));
            default:
                return tr_(QStringLiteral("Фигура вращения"));
        }
    }

    // Only the label is translated; the value is shown as given.
    QString Row(const char* label, const QString& value) const {
        return tr_(QString::fromUtf8(label)) + QStringLiteral(": ") + value;
    }

    // The frame runs 5 mm inside the page edge. The block fills the bottom-right corner inside the
    // 10 mm margin, and at() turns paper millimetres into the sheet's.
    void DrawTitleBlock() {
        const double right = kA4Width - kMargin, left = right - kTitleWidth, bottom = kMargin;
        const double top = bottom + kTitleRows * kTitleRow;
        const auto at = [&](double x, double y) { return QPointF(Paper(x), Paper(y)); };
        // The page frame, then the block and its rows.
        const double f0 = kFrame, fx = kA4Width - kFrame, fy = kA4Height - kFrame;
        Line(SheetLayer::Text, at(f0, f0), at(fx, f0));
        Line(SheetLayer::Text, at(fx, f0), at(fx, fy));
        Line(SheetLayer::Text, at(fx, fy), at(f0, fy));
        Line(SheetLayer::Text, at(f0, fy), at(f0, f0));
        Line(SheetLayer::Text, at(left, bottom), at(left, top));
        Line(SheetLayer::Text, at(left, top), at(right, top));
        Line(SheetLayer::Text, at(right, top), at(right, bottom));
        Line(SheetLayer::Text, at(left, bottom), at(right, bottom));
        for (int i = 1; i < int(kTitleRows); ++i)
            Line(SheetLayer::Text, at(left, bottom + i * kTitleRow), at(right, bottom + i * kTitleRow));

        const BottleGeometry& g = solid_.geometry;
        const QString litres = QStringLiteral(" ") + tr_(QStringLiteral("л"));
        const QString mm = QStringLiteral(" ") + tr_(QStringLiteral("мм"));
        const QString level = level_.fits ? DrawingNumber(level_.y) + mm
                                          : tr_(QStringLiteral("Номинальный объём превосходит объём бутылки!"));
        // Exactly kTitleRows entries, from the top row down; the loop below indexes them all. When
        // the nominal volume exceeds the bottle, the level row shows a warning instead of a
        // height.
        const QString rows[] = {
            tr_(QStringLiteral("Чертёж бутылки")) + QStringLiteral(" \u2014 ") + ShapeName(),
            Row("Полная вместимость", FormatDecimals(g.Volume, 4) + litres),
            Row("Номинальная вместимость", DrawingNumber(design_.nominalLitres) + litres),
            Row("Уровень налива", level),
            Row("Масса стекла", FormatDecimals(BottleMass(design_.glassDensity, p_.t, g.AreaTotal), 1) +
                                    QStringLiteral(" ") + tr_(QStringLiteral("г."))),
            Row("Толщина стекла", DrawingNumber(p_.t) + mm),
            Row("Масштаб", sheet_.scaleText),
            Row("Дата", date_.toString(QStringLiteral("dd.MM.yyyy"))),
        };
        for (int i = 0; i < int(kTitleRows); ++i) {
            // Row i's baseline is centred in its 5 mm strip. For example, row 0: 50 − 5 + 1.25 =
            // 46.25 mm. The top row's text is 0.5 mm taller.
            const double baseline = top - (i + 1) * kTitleRow + (kTitleRow - kSmallText) / 2;
            Text(SheetLayer::Text, at(left + 2, baseline), i == 0 ? kSmallText + 0.5 : kSmallText, rows[i], false);
        }
    }

    // design_, p_ and tr_ are references: the design and the translate function must outlive the
    // builder.
    const BottleDesign& design_;
    const BottleProfile& p_;
    QDate date_;
    const std::function<QString(const QString&)>& tr_;
    BottleSolid solid_;
    FillLevelResult level_;
    std::vector<double> heights_;  // the station heights above the base line, and h
    BottleSheet sheet_;
};

}  // namespace

QString DrawingNumber(double value) {
    // Rounds to hundredths first, so trailing zeros can be cut. For example, 12.345 becomes 12.35,
    // and 12.0 becomes "12.00" → "12." → "12". A tiny negative value rounds to "-0.00", ends as
    // "-0" and is shown as "0".
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

BottleSheet BuildBottleSheet(const BottleDesign& design, const QDate& date,
                             const std::function<QString(const QString&)>& translate) {
    // The builder is a temporary, so the references it holds live only for this one expression.
    return SheetBuilder(design, date, translate).Build();
}

}  // namespace rz
