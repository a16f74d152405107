/*
 * Draws the diameter search's criterion curve onto a picture through a Canvas. Row and Column map
 * a criterion and a factor to pixels, leaving 10 pixels at the left and 20 at the top and bottom.
 * The axis labels are drawn at every fifth point. Clear, SetScale, DrawReferenceLines and
 * DrawCurve must run in that order, because Row uses the scale_ that SetScale sets. DrawStep runs
 * each one as its search step arrives, and DrawAll runs all four at once.
 */
#include "main/SearchGraph.h"

#include <algorithm>
#include <vector>

#include "platform/CheckedMath.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {

namespace {

// One label of each axis every fifth point, as the curve draws them.
struct AxisLabels {
    QString factor, diameter, criterion;
    // x is the label's column; criterionY is the top row of the criterion label at the left edge.
    int x = 0, criterionY = 0;
};

AxisLabels AxisLabelsAt(const DiameterSearchResult& r, size_t i, int px, int w, int h) {
    const double lo = r.lo, hi = r.hi, dmax = r.dmax, x = r.factors[i];
    // O comes from the picture width and sets how finely factors are rounded; with O = 100 a
    // factor shows to 0.01, and V is then 1.
    const int O = LabelPrecision(w);
    const double V = O / 100.0;
    AxisLabels labels;
    labels.x = px;
    labels.factor = FloatToStr(static_cast<double>(Round(O * x)) / O);
    // When the diameter range spans at least 20 units at this precision, diameters round to 1/V,
    // otherwise ten times finer: with V 1, lo 0.8, hi 1.2 and dmax 60, 0.4 * 60 = 24 gives whole
    // millimetres, while dmax 40 gives 16 and so tenths.
    const double diameter =
        V * (hi - lo) * dmax >= 20 ? Round(dmax * V * x) / V : Round(O / 10.0 * x * dmax) / V / 10;
    labels.diameter = FloatToStr(diameter);
    // The criterion labels are spread evenly from Best1 at lo to cmax at hi, marking the vertical
    // scale rather than the curve's value there. Each one stands 15 pixels above the row Row gives
    // for its value.
    const double fraction = (x - lo) / (hi - lo);
    labels.criterionY = h - PixelOf((h - 40) * fraction) - 35;
    labels.criterion = FormatDecimals(r.minima.Best1 + fraction * (r.cmax - r.minima.Best1), 2);
    return labels;
}

}  // namespace

// The width and height are read once here; Row, Column and every label placement use them.
SearchGraph::SearchGraph(QImage& picture) : canvas_(picture), w_(picture.width()), h_(picture.height()) {}

int SearchGraph::Row(const DiameterSearchResult& r, double c) const {
    // Best1 lands 20 pixels above the bottom and cmax 20 below the top. For example, with h 240,
    // Best1 2 and cmax 4 the scale is 100, so c = 3 gives 240 - 100 - 20 = 120.
    return h_ - PixelOf((c - r.minima.Best1) * scale_) - 20;
}

int SearchGraph::Column(const DiameterSearchResult& r, double x) const {
    // lo maps to column 10 and hi to the right edge; with w 410, lo 0.8 and hi 1.2, x = 1.0 gives
    // 400 * 0.5 + 10 = 210.
    return PixelOf((w_ - 10) * (x - r.lo) / (r.hi - r.lo)) + 10;
}

void SearchGraph::Clear() {
    canvas_.font.color = Colors::Black;
    canvas_.brush = CanvasBrush{Colors::White, Qt::SolidPattern};
    canvas_.FillRect(0, 0, w_, h_);
    canvas_.pen = CanvasPen{Colors::Black, 1, Qt::SolidLine};
    // The frame is drawn with no brush so it stays an outline; the solid style is put back for the
    // drawing that follows.
    canvas_.brush.style = Qt::NoBrush;
    canvas_.Rectangle(0, 0, w_, h_);
    canvas_.brush.style = Qt::SolidPattern;
}

void SearchGraph::SetScale(const DiameterSearchResult& r) { scale_ = Div(h_ - 40, r.cmax - r.minima.Best1); }

QRect SearchGraph::TextRect(int x, int y, const QString& text) {
    return QRect(x, y, canvas_.TextWidth(text), canvas_.TextHeight(text));
}

std::vector<QRect> SearchGraph::CurveLabelRects(const DiameterSearchResult& r) {
    std::vector<QRect> rects;
    // Walks the same fifth points with the same positions as DrawCurve, so these rectangles match
    // the text that will be drawn.
    for (size_t i = 0; i < r.factors.size(); i += 5) {
        const AxisLabels labels = AxisLabelsAt(r, i, Column(r, r.factors[i]), w_, h_);
        rects.push_back(TextRect(labels.x, 1, labels.factor));
        rects.push_back(TextRect(labels.x, h_ - 15, labels.diameter));
        rects.push_back(TextRect(1, labels.criterionY, labels.criterion));
    }
    return rects;
}

QPoint SearchGraph::EnteredLabelPlace(const DiameterSearchResult& r, const QString& text, const QRect& bestLabel) {
    const int row = Row(r, r.enteredCriterion);
    const QPoint first(30, row - 15);
    std::vector<QRect> taken;
    try {
        taken = CurveLabelRects(r);
    } catch (const AppError&) {
        return first;  // the curve cannot be drawn either; its own error tells
    }
    // The best value's label is taken too, so the entered label never covers it.
    taken.push_back(bestLabel);
    const int width = canvas_.TextWidth(text);
    const int height = canvas_.TextHeight(text);
    auto free = [&](const QRect& place) {
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(place); });
    };
    // Beside the line first, then ever higher above it.
    std::vector<int> rows{row - 15, row + 2};
    // The candidate rows are 15 pixels above the line, then just below it, then every 2 pixels
    // upwards to the top. In each row three columns are tried: the left, the middle and flush
    // right.
    for (int y = row - 17; y >= 0; y -= 2) rows.push_back(y);
    for (int y : rows) {
        for (int x : {30, w_ / 2, w_ - 10 - width}) {
            // The row is clamped into the picture so a label near an edge is still shown whole; a
            // picture shorter than the text pins it at row 0.
            const QRect place(x, std::clamp(y, 0, std::max(0, h_ - height)), width, height);
            if (free(place)) return place.topLeft();
        }
    }
    // With no free place it falls back to the spot just above the line at column 30, even over
    // other text.
    return first;
}

void SearchGraph::DrawReferenceLines(const DiameterSearchResult& r) {
    const double c0 = r.enteredCriterion;
    canvas_.pen = CanvasPen{Colors::Lime, 1, Qt::SolidLine};
    canvas_.font.color = Colors::Lime;
    // The lower line is at Best1's row (20 pixels above the bottom), the other at the entered
    // criterion's row.
    canvas_.MoveTo(10, h_ - 20);
    canvas_.LineTo(w_ - 10, h_ - 20);
    canvas_.MoveTo(10, Row(r, c0));
    canvas_.LineTo(w_ - 10, Row(r, c0));
    const QString best = FormatDecimals(r.minima.Best1, 2);
    canvas_.TextOut(30, h_ - 35, best);
    const QString entered = FormatDecimals(c0, 2);
    // The best label's rectangle is the one just drawn at column 30, 15 pixels above the lower
    // line.
    const QPoint place = EnteredLabelPlace(r, entered, TextRect(30, h_ - 35, best));
    canvas_.TextOut(place.x(), place.y(), entered);
}

void SearchGraph::DrawCurve(const DiameterSearchResult& r, const std::function<void(double x)>& progress) {
    // The polyline starts in column 10, which is lo's column, at the first evaluated criterion.
    canvas_.MoveTo(10, Row(r, r.firstCriterion));
    canvas_.pen = CanvasPen{Colors::Blue, 1, Qt::SolidLine};
    canvas_.font.color = Colors::Black;
    for (size_t i = 0; i < r.factors.size(); ++i) {
        // progress hears each factor before that factor's segment is drawn.
        if (progress) progress(r.factors[i]);
        const int px = Column(r, r.factors[i]), py = Row(r, r.criteria[i]);
        canvas_.LineTo(px, py);
        if (i % 5 != 0) continue;
        const AxisLabels labels = AxisLabelsAt(r, i, px, w_, h_);
        canvas_.TextOut(px, 1, labels.factor);
        canvas_.TextOut(px, h_ - 15, labels.diameter);
        canvas_.TextOut(1, labels.criterionY, labels.criterion);
        // The pen is put back at the point just reached, so the next segment continues from the
        // curve and not from the text.
        canvas_.MoveTo(px, py);
    }
}

// It draws with no progress callback, the same four parts DrawStep draws step by step.
void SearchGraph::DrawAll(const DiameterSearchResult& r) {
    Clear();
    SetScale(r);
    DrawReferenceLines(r);
    DrawCurve(r);
}

void SearchGraph::DrawStep(CalculationStep step, const DiameterSearchResult& r,
                           const std::function<void(double x)>& progress) {
    // Until Scanned arrives, scale_ keeps its earlier value, which is 0 on a new graph.
    switch (step) {
        case CalculationStep::SearchPrepared:
            Clear();
            break;
        case CalculationStep::Scanned:
            SetScale(r);
            break;
        case CalculationStep::EnteredEvaluated:
            DrawReferenceLines(r);
            break;
        case CalculationStep::FirstEvaluated:
            DrawCurve(r, progress);
            break;
        default:
            break;
    }
}

}  // namespace rz
