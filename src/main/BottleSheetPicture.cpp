/*
 * Paints a bottle sheet onto a picture. The page is scaled by one factor to fit and centred, and
 * sheet coordinates with y pointing up become pixel rows pointing down. SheetPainter works out the
 * fit once in its constructor. Paint then fills the surround grey and the page white, fills and
 * hatches each wall polygon, and draws the lines, arcs and texts in that order, each with its
 * layer's pen. Pen widths follow paper millimetres, which are pixels per sheet millimetre divided
 * by the sheet's scale, so strokes thicken as the picture grows.
 */
#include "main/BottleSheetPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace rz {
namespace {

// A font's pixel size against the height of its capitals.
constexpr double kCapitalShare = 0.72;

QPen PenOf(SheetLayer layer, double pixelsPerPaperMm) {
    // Thin strokes never go below one pixel; at 2 pixels per paper millimetre, 0.5 becomes 1.
    const double thin = std::max(1.0, 0.25 * pixelsPerPaperMm);
    switch (layer) {
        case SheetLayer::Outline:
            return QPen(Qt::black, std::max(1.5, 0.6 * pixelsPerPaperMm));
        case SheetLayer::Inner:
            return QPen(QColor(0, 0, 160), std::max(1.0, 0.4 * pixelsPerPaperMm));
        case SheetLayer::Axis: {
            QPen pen(QColor(190, 0, 0), thin, Qt::DashDotLine);
            return pen;
        }
        case SheetLayer::Dim:
            return QPen(QColor(0, 110, 0), thin);
        case SheetLayer::Text:
            break;
    }
    return QPen(Qt::black, thin);
}

class SheetPainter {
public:
    SheetPainter(QImage& picture, const BottleSheet& sheet) : picture_(picture), sheet_(sheet) {
        const QRectF page = sheet.page;
        // The smaller ratio lets the whole page fit. For a 1000 × 1000 picture and a 200 × 300
        // page, the factor is 3.33 and the page is centred 166.7 pixels from the left.
        factor_ = std::min(picture.width() / page.width(), picture.height() / page.height());
        offset_ =
            QPointF((picture.width() - page.width() * factor_) / 2, (picture.height() - page.height() * factor_) / 2);
        paperMm_ = factor_ / sheet.scale;
    }

    void Paint() {
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture_.rect(), QColor(128, 128, 128));
        // The flipped y axis reverses the corners, so the rectangle is normalised before filling.
        painter.fillRect(QRectF(At(sheet_.page.bottomLeft()), At(sheet_.page.topRight())).normalized(), Qt::white);

        // The glass of the section, hatched as a cut through glass.
        for (const auto& wall : sheet_.walls) {
            QPainterPath path;
            // Parts that the outline encloses twice stay unfilled under the odd-even rule.
            path.setFillRule(Qt::OddEvenFill);
            for (size_t i = 0; i < wall.size(); ++i) i == 0 ? path.moveTo(At(wall[i])) : path.lineTo(At(wall[i]));
            path.closeSubpath();
            painter.fillPath(path, QColor(225, 232, 240));
            QBrush hatch(QColor(140, 150, 170), Qt::BDiagPattern);
            // The hatch spacing grows with the paper millimetre, but it is never scaled below one.
            hatch.setTransform(QTransform::fromScale(std::max(1.0, paperMm_ / 2), std::max(1.0, paperMm_ / 2)));
            painter.fillPath(path, hatch);
        }
        for (const SheetLine& line : sheet_.lines) {
            painter.setPen(PenOf(line.layer, paperMm_));
            painter.drawLine(At(line.from), At(line.to));
        }
        painter.setBrush(Qt::NoBrush);
        for (const SheetArc& arc : sheet_.arcs) {
            painter.setPen(PenOf(arc.layer, paperMm_));
            const double r = arc.radius * factor_;
            const QPointF c = At(arc.centre);
            double span = arc.endDegrees - arc.startDegrees;
            // A span that crosses zero wraps around: from 300 to 30 degrees gives 90. Because At
            // flips y, sheet angles keep Qt's counterclockwise sense, which counts in sixteenths
            // of a degree.
            if (span <= 0) span += 360;
            painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(arc.startDegrees * 16)),
                            int(std::lround(span * 16)));
        }
        for (const SheetText& text : sheet_.texts) {
            QFont font(QStringLiteral("DejaVu Sans"));
            // The pixel size makes the capitals as tall as text.height. A height of 3.5 at a
            // factor of 2 gives 7-pixel capitals, which is a 10-pixel font.
            font.setPixelSize(std::max(1, int(std::lround(text.height * factor_ / kCapitalShare))));
            painter.setFont(font);
            painter.setPen(text.layer == SheetLayer::Dim ? QColor(0, 110, 0) : QColor(Qt::black));
            QPointF at = At(text.at);
            // The point is the baseline; centred text moves left by half its width.
            if (text.centred) at.rx() -= QFontMetricsF(font).horizontalAdvance(text.text) / 2;
            painter.drawText(at, text.text);
        }
    }

private:
    QPointF At(QPointF p) const {
        // The page's largest y, at bottom(), maps to the page's top pixel row.
        return offset_ + QPointF((p.x() - sheet_.page.left()) * factor_, (sheet_.page.bottom() - p.y()) * factor_);
    }

    QImage& picture_;
    const BottleSheet& sheet_;
    double factor_ = 1;   // pixels per millimetre of the sheet
    double paperMm_ = 1;  // pixels per paper millimetre
    QPointF offset_;
};

}  // namespace

void DrawBottleSheet(QImage& picture, const BottleSheet& sheet) { SheetPainter(picture, sheet).Paint(); }

QImage BottleSheetPage(const BottleSheet& sheet) {
    // Paint fills every pixel, so the uninitialised image needs no clearing.
    QImage page(kSheetPageWidth, kSheetPageHeight, QImage::Format_RGB888);
    DrawBottleSheet(page, sheet);
    return page;
}

}  // namespace rz
