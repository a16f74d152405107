#include "packing/RectPacking.h"

#include <algorithm>
#include <cmath>

#include "packing/FrontToBackBoxes.h"

namespace rz {
namespace {

double Whole(double value) { return std::trunc(value); }

// Half to even, as the rounding mode in force does it.
double RoundWhole(double value) { return std::nearbyint(value); }

bool Positive(double value) { return value > 0 && std::isfinite(value); }

double BlockCount(double iCount, double jCount) { return iCount < 1 || jCount < 1 ? 0 : iCount * jCount; }

// i = 1 … iCount outer, j = 1 … jCount inner, or the same pairs in the reverse order. Nothing when
// either count is below 1, so that a block with an empty inner loop does not spin through an
// enormous outer one.
template <class Visit>
void ForBlock(double iCount, double jCount, bool reversed, Visit&& visit) {
    if (iCount < 1 || jCount < 1) return;
    const auto iLast = static_cast<std::int64_t>(iCount);
    const auto jLast = static_cast<std::int64_t>(jCount);
    if (!reversed) {
        for (std::int64_t i = 1; i <= iLast; ++i)
            for (std::int64_t j = 1; j <= jLast; ++j) visit(static_cast<double>(i), static_cast<double>(j));
    } else {
        for (std::int64_t i = iLast; i >= 1; --i)
            for (std::int64_t j = jLast; j >= 1; --j) visit(static_cast<double>(i), static_cast<double>(j));
    }
}

// The layers of boxes. Each layer holds four blocks, drawn in this order: the crosswise band along
// the y = 0 side, the lengthwise boxes in the strip beside it, the lengthwise rows beyond the band,
// the crosswise boxes in the strip beside those rows.
class StackLayout {
public:
    StackLayout(double boxLength, double boxWidth, double boxHeight, double usableHeight, double bestRows,
                double palletLength, double palletWidth)
        : a(boxLength), b(boxWidth), h(boxHeight), L(palletLength), W(palletWidth) {
        valid_ = Positive(a) && Positive(b) && Positive(h) && L != 0;
        if (!valid_) return;
        c = Whole((W - bestRows * b) / a);
        xB = Whole(L / b) * b;
        xD = Whole(L / a) * a;
        layers = Whole(usableHeight / h);
    }

    // Layers times the boxes of a layer; 0 when nothing is drawn.
    double BoxCount() const {
        if (!valid_ || !(layers >= 1)) return 0;
        const double perLayer = BlockCount(BandColumns(), c) + BlockCount(StripRows(), StripColumns()) +
                                BlockCount(RowColumns(), Rows()) + BlockCount(EndStripRows(), EndStripColumns());
        return perLayer > 0 ? layers * perLayer : 0;
    }

    // Every box from P to Q in painting order (lowest layer first), or in the reverse of it.
    template <class Visit>
    void ForEachBox(bool reversed, Visit&& visit) const {
        const auto n = static_cast<std::int64_t>(layers);
        for (std::int64_t k = 1; k <= n; ++k) {
            const double m = static_cast<double>(reversed ? k : n + 1 - k);
            const double z1 = Whole((m - 1) * h);
            const double z2 = Whole(m * h);
            auto band = [&](double i, double j) {
                visit(IsoPoint{Whole((i - 1) * b), Whole((j - 1) * a), z1}, IsoPoint{Whole(i * b), Whole(j * a), z2});
            };
            auto strip = [&](double i, double j) {
                visit(IsoPoint{Whole(xB + (j - 1) * a), Whole((i - 1) * b), z1},
                      IsoPoint{Whole(xB + j * a), Whole(i * b), z2});
            };
            auto rows = [&](double i, double j) {
                visit(IsoPoint{Whole((i - 1) * a), Whole((j - 1) * b + c * a), z1},
                      IsoPoint{Whole(i * a), Whole(j * b + c * a), z2});
            };
            auto endStrip = [&](double i, double j) {
                visit(IsoPoint{Whole(xD + (j - 1) * b), Whole(c * a) + Whole((i - 1) * a), z1},
                      IsoPoint{Whole(xD + j * b), Whole(c * a) + Whole(i * a), z2});
            };
            if (!reversed) {
                ForBlock(BandColumns(), c, false, band);
                ForBlock(StripRows(), StripColumns(), false, strip);
                ForBlock(RowColumns(), Rows(), false, rows);
                ForBlock(EndStripRows(), EndStripColumns(), false, endStrip);
            } else {
                ForBlock(EndStripRows(), EndStripColumns(), true, endStrip);
                ForBlock(RowColumns(), Rows(), true, rows);
                ForBlock(StripRows(), StripColumns(), true, strip);
                ForBlock(BandColumns(), c, true, band);
            }
        }
    }

private:
    double BandColumns() const { return Whole(L / b); }
    double StripRows() const { return Whole(c * a / b); }
    double StripColumns() const { return Whole((L - xB) / a); }
    double RowColumns() const { return Whole(L / a); }
    double Rows() const { return Whole((W - c * a) / b); }
    double EndStripRows() const { return Whole((W - c * a) / a); }
    double EndStripColumns() const { return Whole((L - xD) / b); }

    double a, b, h, L, W;
    double c = 0;   // crosswise rows along the y = 0 side
    double xB = 0;  // where the crosswise band's columns end
    double xD = 0;  // where the lengthwise rows end
    double layers = 0;
    bool valid_ = false;
};

}  // namespace

IsoView DrawPalletBase(Canvas& canvas, int widthPx, int heightPx, double boxHeight, double usableHeight,
                       double palletWidth, double palletLength, double palletHeight) {
    const double U = usableHeight, h = boxHeight, L = palletLength, W = palletWidth, H = palletHeight;
    canvas.brush.color = Colors::White;
    canvas.brush.style = Qt::SolidPattern;
    canvas.FillRect(0, 0, widthPx, heightPx);

    // The fitted box is the stack space; the pallet below it may reach beyond the margin.
    const IsoView view = FitIsoView(widthPx, heightPx, {0, 0, 0}, {L, W, U});

    // r: the height left above the whole layers, so that the pallet top meets the lowest layer.
    const double layers = h > 0 ? Whole(U / h) : 0;
    const double r = std::isfinite(layers) ? RoundWhole(U - h * layers) : 0;
    const double Zt = Whole(U) - r;
    const double Zb = Whole(U) + RoundWhole(H) - r;
    const double Lt = Whole(L), Wt = Whole(W);
    const double L2 = Whole(0.2 * L), L8 = Whole(0.8 * L), W2 = Whole(0.2 * W), W8 = Whole(0.8 * W);

    // Given from the greater corner, so the faces drawn are those at the lesser x, the lesser y and
    // the underside.
    const IsoPoint boxes[][2] = {
        {{Lt, Wt, Zb}, {0, W8, Zt}},  {{Lt, Wt, Zb}, {L2, W2, Zt}}, {{Lt, Wt, Zb}, {Lt, W8, Zt}},
        {{Lt, Wt, Zb}, {L8, Wt, Zt}}, {{Lt, W2, Zb}, {Lt, 0, Zt}},  {{L2, Wt, Zb}, {0, Wt, Zt}},
        {{Lt, Wt, Zt}, {0, 0, -r}},
    };
    IsoBoxPainter painter(canvas, view);
    for (const auto& box : boxes) painter.DrawIsoBox(box[0], box[1]);
    return view;
}

double StackPictureBoxCount(double boxLength, double boxWidth, double boxHeight, double usableHeight, double bestRows,
                            double palletLength, double palletWidth) {
    return StackLayout(boxLength, boxWidth, boxHeight, usableHeight, bestRows, palletLength, palletWidth).BoxCount();
}

void DrawPalletStack(Canvas& canvas, int widthPx, int heightPx, double boxLength, double boxWidth, double boxHeight,
                     double usableHeight, double bestRows, double palletLength, double palletWidth,
                     double palletHeight) {
    const double count =
        StackPictureBoxCount(boxLength, boxWidth, boxHeight, usableHeight, bestRows, palletLength, palletWidth);
    DrawPalletStack(canvas, widthPx, heightPx, boxLength, boxWidth, boxHeight, usableHeight, bestRows, palletLength,
                    palletWidth, palletHeight,
                    count > kFrontToBackFromBoxes ? StackPainting::FrontToBack : StackPainting::BackToFront);
}

void DrawPalletStack(Canvas& canvas, int widthPx, int heightPx, double boxLength, double boxWidth, double boxHeight,
                     double usableHeight, double bestRows, double palletLength, double palletWidth, double palletHeight,
                     StackPainting painting) {
    const IsoView view =
        DrawPalletBase(canvas, widthPx, heightPx, boxHeight, usableHeight, palletWidth, palletLength, palletHeight);
    const StackLayout stack(boxLength, boxWidth, boxHeight, usableHeight, bestRows, palletLength, palletWidth);
    const double count = stack.BoxCount();
    if (!(count >= 1) || count > static_cast<double>(kMaxDrawnStackBoxes)) return;

    if (painting == StackPainting::BackToFront) {
        IsoBoxPainter painter(canvas, view);
        stack.ForEachBox(false, [&painter](const IsoPoint& p, const IsoPoint& q) { painter.DrawIsoBox(p, q); });
        return;
    }
    FrontToBackBoxes boxes(canvas.Width(), canvas.Height(), view, canvas.pen.color);
    stack.ForEachBox(true, [&boxes](const IsoPoint& p, const IsoPoint& q) { boxes.Add(p, q); });
    canvas.Draw(0, 0, boxes.Overlay());
}

}  // namespace rz
