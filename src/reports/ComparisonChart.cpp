/*
 * Draws a stacked bar chart: a legend of the four cost terms across the top, then one bar per
 * compared design. Each bar's segments are the design's term shares, negatives taken as 0, stacked
 * glass first, with the design's name below and its total above. All bars share one vertical
 * scale, the largest stacked sum, so the tallest bar fills the plot. The painter's state is saved
 * on entry and restored on both returns.
 */
#include "reports/ComparisonChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "platform/NumberFormat.h"

namespace rz {
namespace {

struct Term {
    const char* caption;
    QColor color;
    // Pointer to the CostShares field this term reads, so one loop can read all four shares.
    double CostShares::*share;
};

// The order sets both the legend order and the stacking order, from the bottom up.
const std::array<Term, 4> kTerms{{
    {"Стекло", QColor(70, 130, 180), &CostShares::glass},
    {"Ящик", QColor(205, 133, 63), &CostShares::box},
    {"Решётка", QColor(107, 142, 35), &CostShares::lattice},
    {"Транспорт и хранение", QColor(150, 150, 150), &CostShares::pallet},
}};

}  // namespace

void DrawCostChart(QPainter& painter, const QRect& area, const DesignComparison& comparison,
                   const Translate& translate) {
    painter.save();
    painter.fillRect(area, Qt::white);
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();

    // The legend along the top.
    int x = area.left() + 4;
    for (const Term& term : kTerms) {
        const QString caption = translate(QString::fromUtf8(term.caption));
        // Each swatch is a square a little smaller than a text line, followed by its caption and a
        // 16-unit gap before the next term.
        painter.fillRect(QRect(x, area.top() + 4, line - 4, line - 4), term.color);
        painter.setPen(Qt::black);
        painter.drawText(x + line, area.top() + 2 + metrics.ascent(), caption);
        x += line + metrics.horizontalAdvance(caption) + 16;
    }

    const auto& columns = comparison.Columns();
    double largest = 0;
    // Negative shares count as 0, and columns without shares do not affect the scale.
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        if (comparison.HasShares(c)) {
            double sum = 0;
            for (const Term& term : kTerms)
                sum += std::max(0.0, columns[static_cast<std::size_t>(c)].result.shares.*term.share);
            largest = std::max(largest, sum);
        }
    // The plot leaves two text lines at the top for the legend and room at the bottom for the
    // names.
    const QRect plot(area.left() + 4, area.top() + 2 * line + 4, area.width() - 8, area.height() - 4 * line - 8);
    painter.setPen(Qt::gray);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // With no columns, or no height to draw in, only the baseline is drawn.
    if (columns.empty() || plot.height() <= 0) {
        painter.restore();
        return;
    }
    const int slot = plot.width() / static_cast<int>(columns.size());
    // A bar takes three fifths of its slot, at least 4 and at most 90. A 600-wide plot with 4
    // designs gives slot 150 and bar 90.
    const int bar = std::clamp(slot * 3 / 5, 4, 90);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const ComparedDesign& design = columns[static_cast<std::size_t>(c)];
        const int left = plot.left() + c * slot + (slot - bar) / 2;
        painter.setPen(Qt::black);
        const QRect nameBox(plot.left() + c * slot, plot.bottom() + 2, slot, line);
        painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(design.name, Qt::ElideMiddle, slot - 2));
        // Designs without shares, or a chart whose every sum is 0, still get their names but no
        // bar.
        if (!comparison.HasShares(c) || largest <= 0) continue;
        double below = 0;
        for (const Term& term : kTerms) {
            const double share = std::max(0.0, design.result.shares.*term.share);
            // Each segment spans from the running sum below it to that sum plus its share, both
            // scaled by largest to the plot height.
            const int top = plot.bottom() - static_cast<int>((below + share) / largest * plot.height());
            const int bottom = plot.bottom() - static_cast<int>(below / largest * plot.height());
            painter.fillRect(QRect(left, top, bar, bottom - top), term.color);
            below += share;
        }
        const int top = plot.bottom() - static_cast<int>(below / largest * plot.height());
        // The label shows shares.total with three decimals, in the line just above the stack's
        // top.
        painter.drawText(QRect(plot.left() + c * slot, top - line, slot, line), Qt::AlignHCenter | Qt::AlignBottom,
                         FormatDecimals(design.result.shares.total, 3));
    }
    painter.restore();
}

}  // namespace rz
