/*
 * Renders the palletizer picture: a white image split by a silver line, with the layer plan in the
 * left half and the stack in the right, each under a bold title. The helpers share one Canvas
 * whose pen, brush and font carry over between calls, so each drawing step sets what it needs.
 * TransparentText leaves the brush empty, which is why FilledRectangle sets the brush style again.
 */
#include "packing/PalletizerScheme.h"

#include <algorithm>
#include <cmath>

#include "packing/PalletizerTexts.h"
#include "packing/PlacedStackDrawing.h"
#include "packing/RectPacking.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Text drawn over what lies below it.
void TransparentText(Canvas& canvas, int x, int y, int size, bool bold, const QString& text) {
    canvas.font.size = size;
    canvas.font.bold = bold;
    canvas.brush.style = Qt::NoBrush;
    canvas.TextOut(x, y, text);
}

void Title(Canvas& canvas, const SchemeRect& rect, const QString& text) {
    canvas.font.color = Colors::Black;
    TransparentText(canvas, rect.Left + 12, rect.Top + 8, 11, true, text);
}

void FilledRectangle(Canvas& canvas, int x1, int y1, int x2, int y2, const QColor& fill) {
    canvas.brush.style = Qt::SolidPattern;
    canvas.brush.color = fill;
    canvas.Rectangle(x1, y1, x2, y2);
}

// A side of zero or less leaves only the title in each half.
bool HasPallet(const PalletizerScene& scene) { return scene.renderPalletLength > 0 && scene.renderPalletWidth > 0; }

}  // namespace

void DrawLayerScheme(Canvas& canvas, const SchemeRect& rect, const PalletizerScene& scene) {
    Title(canvas, rect, LocalizedText(QStringLiteral("Оптимальная схема одного слоя")));
    if (!HasPallet(scene)) return;

    const int width = rect.Right - rect.Left;
    const int height = rect.Bottom - rect.Top;
    // Keeps 48 pixels of width and 72 of height for margins, the title and the count line: a 540 x
    // 600 half and a 1200 x 800 pallet give min(0.41, 0.66) = 0.41, a pallet of 492 x 328.
    const double s = std::min((width - 48) / scene.renderPalletLength, (height - 72) / scene.renderPalletWidth);
    if (!std::isfinite(s)) return;  // a pallet too small to scale (denormal sizes)
    const int d = PixelOf(scene.renderPalletLength * s);
    const int e = PixelOf(scene.renderPalletWidth * s);
    const int x0 = rect.Left + (width - d) / 2;
    // Centred below the 48-pixel title band: with d = 492 and e = 328, the pallet starts at x 24
    // and y 48 + (600 - 60 - 328) / 2 = 154.
    const int y0 = rect.Top + 48 + (height - 60 - e) / 2;

    canvas.pen.color = Colors::Black;
    // A 3-pixel outline marks the pallet; the boxes then go back to 1 pixel.
    canvas.pen.width = 3;
    FilledRectangle(canvas, x0, y0, x0 + d, y0 + e, SchemeColors::Pallet);
    canvas.pen.width = 1;

    canvas.pen.color = Colors::Navy;
    if (scene.placements) {
        std::size_t i = 0;
        for (const TBoxPlacement& box : *scene.placements) {
            FilledRectangle(canvas, x0 + PixelOf(box.X * s), y0 + PixelOf(box.Y * s), x0 + PixelOf((box.X + box.W) * s),
                            y0 + PixelOf((box.Y + box.H) * s), i % 2 ? SchemeColors::OddBox : SchemeColors::EvenBox);
            ++i;
        }
    }

    canvas.font.color = Colors::Black;
    TransparentText(canvas, x0, y0 + e + 10, 9, false,
                    FormatText(LocalizedText(QStringLiteral("В слое: %d ящиков")), {scene.perLayer}));
}

void DrawStackScheme(Canvas& canvas, const SchemeRect& rect, const PalletizerScene& scene) {
    Title(canvas, rect, LocalizedText(QStringLiteral("Объёмная схема укладки")));
    if (!HasPallet(scene)) return;

    // The stack image is 38 pixels shorter than the half: it is drawn 28 pixels below the top, and
    // the caption sits 28 pixels above the bottom, over its last rows.
    QImage stack(std::max(1, rect.Right - rect.Left), std::max(1, rect.Bottom - rect.Top - 38), QImage::Format_RGB32);
    stack.fill(Colors::White);
    {
        Canvas stackCanvas(stack);
        stackCanvas.pen.width = 1;
        stackCanvas.pen.color = SchemeColors::Stack;
        stackCanvas.brush.style = Qt::SolidPattern;
        // A searched layer is drawn from its real placements; the three-block layer is drawn by
        // DrawPalletStack from the box sizes and opt.
        if (scene.searchedPattern && scene.placements)
            DrawPlacedStack(stackCanvas, stack.width(), stack.height(), *scene.placements, scene.boxHeight,
                            scene.usableHeight, scene.renderPalletLength, scene.renderPalletWidth, scene.palletHeight);
        else
            DrawPalletStack(stackCanvas, stack.width(), stack.height(), scene.boxLength, scene.boxWidth,
                            scene.boxHeight, scene.usableHeight, scene.opt, scene.renderPalletLength,
                            scene.renderPalletWidth, scene.palletHeight);
    }
    canvas.Draw(rect.Left, rect.Top + 28, stack);

    // No colour is set here, so the caption keeps the black that Title set.
    TransparentText(
        canvas, rect.Left + 12, rect.Bottom - 28, 9, false,
        FormatText(LocalizedText(QStringLiteral("Слоёв: %d; всего: %d ящиков")), {scene.layers, scene.total}));
}

QImage PalletizerPicture(int width, int height, const PalletizerScene& scene) {
    // At least 1 x 1, so a paint box of zero size still gives a valid image.
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    Canvas canvas(picture);
    // The paint box draws in the window's font.
    canvas.font.name = QStringLiteral("Segoe UI");
    canvas.font.size = 9;
    canvas.brush.color = Colors::White;
    canvas.brush.style = Qt::SolidPattern;
    canvas.FillRect(0, 0, width, height);

    // For a width of 1080 the halves run from 0 to 540 and from 540 to 1080.
    const int half = width / 2;
    canvas.pen.color = Colors::Silver;
    canvas.pen.width = 1;
    canvas.MoveTo(half, 12);
    canvas.LineTo(half, height - 12);

    DrawLayerScheme(canvas, SchemeRect{0, 0, half, height}, scene);
    DrawStackScheme(canvas, SchemeRect{half, 0, width, height}, scene);
    return picture;
}

}  // namespace rz
