/*
 * Paints a drawing's lines, arrows, arcs and labels onto a Canvas, and draws a whole box blank
 * onto a QImage. DrawBoxBlank fills the picture white and takes one of two paths. The slotted 0201
 * path uses its own picture space; the wrap-around path uses a program placement and measures
 * texts with the canvas. Each path lays out a drawing in picture pixels, hands it to
 * PaintBlankDrawing and reports the scale, frame or extent and title in BlankPictureFacts. Pen,
 * brush and font live on the one canvas and carry over from shape to shape, so each helper sets
 * what it needs and puts bold and brush back afterwards.
 */
#include "box/BlankPicture.h"

#include <QLineF>
#include <algorithm>

#include "box/BlankTexts.h"
#include "box/WrapAroundLayout.h"
#include "platform/Canvas.h"

namespace rz {
namespace {

// The slotted 0201 picture draws 3-pixel cuts, dotted creases and gray dimensions, and a
// wrap-around draws 2-pixel cuts, dashed creases and black dimensions. Thin lines on either fall
// through to the 1-pixel black solid pen.
CanvasPen PenFor(BlankKind kind, BlankStroke stroke) {
    const bool slotted = kind == BlankKind::Slotted0201;
    switch (stroke) {
        case BlankStroke::Cut:
            return {Colors::Black, slotted ? 3 : 2, Qt::SolidLine};
        case BlankStroke::Crease:
            return {Colors::Black, 1, slotted ? Qt::DotLine : Qt::DashLine};
        case BlankStroke::Dimension:
            return {slotted ? Colors::Gray : Colors::Black, 1, Qt::SolidLine};
        case BlankStroke::Thin:
            break;
    }
    return {Colors::Black, 1, Qt::SolidLine};
}

// Lines and arc ends both round through PixelOf, so an arc meets the lines that end at the same
// points.
QPoint Pixel(QPointF p) { return QPoint(PixelOf(p.x()), PixelOf(p.y())); }

void Line(Canvas& canvas, const BlankLine& line) {
    const QPoint from = Pixel(line.from), to = Pixel(line.to);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

// The arc's two ends are the ends of a diameter, so the centre is their midpoint and the radius is
// half their distance. For ends (0,0) and (10,0) the centre is (5,0), the radius is 5, and the
// bounding square runs from (0,-5) to (10,5).
void PaintArc(Canvas& canvas, const BlankArc& arc) {
    const QPointF middle = (arc.from + arc.to) / 2;
    const double half = QLineF(arc.from, arc.to).length() / 2;
    const QPoint from = Pixel(arc.from), to = Pixel(arc.to);
    canvas.Arc(PixelOf(middle.x() - half), PixelOf(middle.y() - half), PixelOf(middle.x() + half),
               PixelOf(middle.y() + half), from.x(), from.y(), to.x(), to.y());
    // Leaves the canvas's current position at the arc's end, as Line leaves it at a line's end.
    canvas.MoveTo(to.x(), to.y());
}

// A centred label's left edge is the middle of its span less half its width: span 100..300 and
// width 80 give (100 + 300 - 80) / 2 = 160. An opaque label is written on a white solid brush so
// it hides the lines beneath it. Bold and brush are reset afterwards so the next shape doesn't
// inherit them.
void PaintLabel(Canvas& canvas, const BlankLabel& label) {
    canvas.font.bold = label.bold;
    int left = PixelOf(label.topLeft.x());
    if (label.centred)
        left = (PixelOf(label.centreLeft) + PixelOf(label.centreRight) - canvas.TextWidth(label.text)) / 2;
    if (label.opaque) canvas.brush = CanvasBrush{Colors::White, Qt::SolidPattern};
    canvas.TextOut(left, PixelOf(label.topLeft.y()), label.text);
    canvas.brush.style = Qt::NoBrush;
    canvas.font.bold = false;
}

// Both the painting and every text measurement use this font, so the widths a layout measures
// match the text as painted.
void UseBlankFont(Canvas& canvas) {
    canvas.font = CanvasFont{QStringLiteral("Segoe UI"), 9, false, false, Colors::Black};
    canvas.brush.style = Qt::NoBrush;
}

}  // namespace

// Arrows have no stroke of their own: they always take the dimension pen and are split into plain
// lines by ArrowLines at the drawing's unit. Labels leave the pen alone.
void PaintBlankDrawing(Canvas& canvas, const BlankDrawing& drawing) {
    UseBlankFont(canvas);
    for (const BlankShape& shape : drawing.shapes) {
        if (const auto* line = std::get_if<BlankLine>(&shape)) {
            canvas.pen = PenFor(drawing.kind, line->stroke);
            Line(canvas, *line);
        } else if (const auto* arrow = std::get_if<BlankArrow>(&shape)) {
            canvas.pen = PenFor(drawing.kind, BlankStroke::Dimension);
            for (const BlankLine& stroke : ArrowLines(*arrow, drawing.unit)) Line(canvas, stroke);
        } else if (const auto* arc = std::get_if<BlankArc>(&shape)) {
            canvas.pen = PenFor(drawing.kind, arc->stroke);
            PaintArc(canvas, *arc);
        } else if (const auto* label = std::get_if<BlankLabel>(&shape)) {
            PaintLabel(canvas, *label);
        }
    }
}

// Measures the title in bold on a 1×1 scratch image, so no picture of the blank is needed.
int BlankTitleWidth(const BoxBlankValues& values) {
    const BlankKind kind = KindOf(values.BoxType);
    const QString title = kind == BlankKind::Slotted0201 ? Blank0201Title(values.Sizes())
                                                         : WrapAroundTitle(WrapAroundName(kind), values.Sizes());
    QImage scratch(1, 1, QImage::Format_RGB888);
    Canvas canvas(scratch);
    UseBlankFont(canvas);
    canvas.font.bold = true;
    return canvas.TextWidth(title);
}

// When the sizes or the picture leave no room, the facts come back with drawn false and the
// picture is left white. The title is read from the drawing's first shape, which must be a
// BlankLabel; otherwise std::get throws std::bad_variant_access.
BlankPictureFacts DrawBoxBlank(QImage& picture, const BoxBlankValues& values) {
    picture.fill(Qt::white);
    BlankPictureFacts facts;
    facts.kind = KindOf(values.BoxType);
    const BlankSizes sizes = values.Sizes();
    if (facts.kind == BlankKind::Slotted0201) {
        const auto space = Blank0201PictureSpace(sizes, values.Glue, picture.width(), picture.height());
        if (!space) return facts;
        const BlankDrawing drawing = LayOutBlank0201(sizes, values.Glue, *space);
        Canvas canvas(picture);
        PaintBlankDrawing(canvas, drawing);
        facts.frame = Blank0201FrameIn(sizes, values.Glue, *space);
        facts.scale = space->scale;
        facts.title = std::get<BlankLabel>(drawing.shapes.front()).text;
        facts.drawn = true;
        return facts;
    }
    const auto program = ProgramOf(facts.kind);
    if (!ProgramDrawable(program, sizes)) return facts;
    const BlankExtent extent = ProgramExtent(program, sizes);
    const auto placement = PlaceProgram(extent, picture.width(), picture.height());
    if (!placement) return facts;
    Canvas canvas(picture);
    // The font is set before the layout measures its texts, so labels are placed at the widths
    // they are painted with.
    UseBlankFont(canvas);
    // Captures the canvas by reference; the capture is only valid while LayOutWrapAround runs in
    // this scope.
    const TextMeasure measure = [&canvas](const QString& text) {
        return QSize(canvas.TextWidth(text), canvas.TextHeight(text));
    };
    const BlankDrawing drawing = LayOutWrapAround(facts.kind, sizes, *placement, measure);
    PaintBlankDrawing(canvas, drawing);
    facts.extent = extent;
    facts.scale = placement->scale;
    facts.title = std::get<BlankLabel>(drawing.shapes.front()).text;
    facts.drawn = true;
    return facts;
}

}  // namespace rz
