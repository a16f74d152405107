/*
 * Draws the best layer's plan into an image. The picture is white with a title, the pallet is
 * scaled to fit between the title band and the legend band, each box is filled by its index and
 * whether it is turned, and a two-item legend sits below. BestLayerFrameOf computes the scale and
 * corner, and BestLayerPicture maps every box's millimetre position through them as corner plus
 * position times s. When no frame can be computed, the picture keeps only its title.
 */
#include "packing/BestLayerDrawing.h"

#include <algorithm>
#include <cmath>

#include "packing/PalletizerScheme.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Bands and margins are fixed pixel reserves; the plan's scale is taken from whatever is left
// over.
constexpr int kTitleBand = 40;   // above the plan
constexpr int kLegendBand = 56;  // below it
constexpr int kSideMargin = 24;
// The two 14-pixel swatches take 28 pixels, which leaves 6 before the text.
constexpr int kSwatchesWidth = 34;  // two swatches and the space before their text
constexpr int kLegendGap = 24;

// The pen is left as the caller set it, so the outline's colour and width come from the caller.
void FilledRectangle(Canvas& canvas, int x1, int y1, int x2, int y2, const QColor& fill) {
    canvas.brush.style = Qt::SolidPattern;
    canvas.brush.color = fill;
    canvas.Rectangle(x1, y1, x2, y2);
}

// The font size, weight and colour stay set on the canvas after the call.
void Text(Canvas& canvas, int x, int y, int size, bool bold, const QString& text) {
    canvas.font.size = size;
    canvas.font.bold = bold;
    canvas.font.color = Colors::Black;
    canvas.brush.style = Qt::NoBrush;
    canvas.TextOut(x, y, text);
}

// Two swatches of a colour pair and what they stand for; returns the x after the text.
int LegendItem(Canvas& canvas, int x, int y, const QColor& even, const QColor& odd, const QString& text) {
    canvas.pen.color = Colors::Navy;
    canvas.pen.width = 1;
    FilledRectangle(canvas, x, y + 2, x + 14, y + 12, even);
    FilledRectangle(canvas, x + 14, y + 2, x + 28, y + 12, odd);
    Text(canvas, x + kSwatchesWidth, y, 9, false, text);
    // The caller adds kLegendGap to this x to place the next item.
    return x + kSwatchesWidth + canvas.TextWidth(text);
}

}  // namespace

// Takes the smaller of the two scales so both pallet sides fit. Example: a 720×620 picture with a
// 1200×800 pallet gives (720−48)/1200 = 0.56 and (620−96)/800 = 0.655, so s = 0.56, d = 672, e =
// 448, x0 = (720−672)/2 = 24 and y0 = 40 + (524−448)/2 = 78.
bool BestLayerFrameOf(int width, int height, double palletLength, double palletWidth, BestLayerFrame& f) {
    // Written with negation so that NaN lengths are refused as well as zero and negative ones.
    if (!(palletLength > 0) || !(palletWidth > 0)) return false;
    f.s = std::min((width - 2 * kSideMargin) / palletLength, (height - kTitleBand - kLegendBand) / palletWidth);
    // A picture smaller than its margins gives a scale at or below zero, and a very small pallet
    // length can push the division to infinity.
    if (!std::isfinite(f.s) || f.s <= 0) return false;
    f.d = PixelOf(palletLength * f.s);
    f.e = PixelOf(palletWidth * f.s);
    f.x0 = (width - f.d) / 2;
    f.y0 = kTitleBand + (height - kTitleBand - kLegendBand - f.e) / 2;
    return true;
}

// Colours alternate by index parity, so neighbours in the list differ, and turned boxes use a pair
// of their own.
QColor BestLayerBoxColor(std::size_t index, bool turned) {
    if (turned) return index % 2 ? BestLayerColors::TurnedOddBox : BestLayerColors::TurnedEvenBox;
    return index % 2 ? SchemeColors::OddBox : SchemeColors::EvenBox;
}

QImage BestLayerPicture(int width, int height, double palletLength, double palletWidth,
                        const std::vector<BestLayerBox>& boxes) {
    // The image is at least 1×1, so a collapsed paint box still yields a valid image.
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    Canvas canvas(picture);
    canvas.font.name = QStringLiteral("Segoe UI");
    canvas.brush.color = Colors::White;
    canvas.brush.style = Qt::SolidPattern;
    canvas.FillRect(0, 0, width, height);
    // The title is drawn before the frame check, so even a picture without a pallet carries it.
    Text(canvas, 12, 8, 11, true, LocalizedText(QStringLiteral("Лучшая найденная схема слоя")));

    BestLayerFrame f;
    // Without a frame the picture has no pallet, boxes or legend.
    if (!BestLayerFrameOf(width, height, palletLength, palletWidth, f)) return picture;

    canvas.pen.color = Colors::Black;
    // The pallet border is drawn thicker than the one-pixel box outlines.
    canvas.pen.width = 3;
    FilledRectangle(canvas, f.x0, f.y0, f.x0 + f.d, f.y0 + f.e, SchemeColors::Pallet);
    canvas.pen.width = 1;
    canvas.pen.color = Colors::Navy;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TBoxPlacement& b = boxes[i].at;
        // Each edge is scaled from its own millimetre value, so boxes that touch in millimetres
        // share a pixel edge.
        FilledRectangle(canvas, f.x0 + PixelOf(b.X * f.s), f.y0 + PixelOf(b.Y * f.s), f.x0 + PixelOf((b.X + b.W) * f.s),
                        f.y0 + PixelOf((b.Y + b.H) * f.s), BestLayerBoxColor(i, boxes[i].turned));
    }

    // The legend centred below the pallet, as far as the picture's width allows.
    const QString along = LocalizedText(QStringLiteral("длиной вдоль поддона"));
    const QString across = LocalizedText(QStringLiteral("длиной поперёк поддона"));
    // Sets the legend font before measuring, matching what Text draws with, so TextWidth measures
    // the text as it will appear.
    canvas.font.size = 9;
    canvas.font.bold = false;
    const int legendWidth =
        kSwatchesWidth + canvas.TextWidth(along) + kLegendGap + kSwatchesWidth + canvas.TextWidth(across);
    const int legendY = f.y0 + f.e + 12;
    // The legend never starts left of x = 12; a legend wider than the picture is cut on the right.
    const int next = LegendItem(canvas, std::max(12, (width - legendWidth) / 2), legendY, SchemeColors::EvenBox,
                                SchemeColors::OddBox, along);
    LegendItem(canvas, next + kLegendGap, legendY, BestLayerColors::TurnedEvenBox, BestLayerColors::TurnedOddBox,
               across);
    return picture;
}

}  // namespace rz
