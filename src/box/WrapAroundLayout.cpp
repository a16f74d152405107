/*
 * Walks the kind's blank program and, after the bold title, turns each step into shapes: 'L' a
 * line in its style's pen, 'D' two extension lines, an arrow and an opaque number label, 'F' a
 * three-line cut outline through the offset points, and 'A' a half circle. The pen is carried from
 * step to step, and every label placement gets the list of labels placed so far.
 */
#include "box/WrapAroundLayout.h"

#include "box/BlankTexts.h"
#include "box/BoxBlank.h"
#include "platform/Canvas.h"

namespace rz {
namespace {

QPoint Pixel(QPointF p) { return QPoint(PixelOf(p.x()), PixelOf(p.y())); }

// Any style other than Cut or Crease gets the thin pen; Draws decides separately whether a line is
// drawn, so a style that draws nothing still sets the pen that a following arc uses.
BlankStroke StrokeOfStyle(int style) {
    switch (style) {
        case BlankStyle::Cut:
            return BlankStroke::Cut;
        case BlankStyle::Crease:
            return BlankStroke::Crease;
        default:
            return BlankStroke::Thin;
    }
}

bool Draws(int style) { return style == BlankStyle::Cut || style == BlankStyle::Crease || style == BlankStyle::Thin; }

}  // namespace

BlankDrawing LayOutWrapAround(BlankKind kind, const BlankSizes& sizes, const ProgramPlacement& placement,
                              const TextMeasure& measure, bool pixels) {
    BlankDrawing drawing;
    drawing.kind = kind;
    drawing.scale = placement.scale;
    drawing.unit = 1;
    auto& shapes = drawing.shapes;

    BlankLabel title;
    title.text = WrapAroundTitle(WrapAroundName(kind), sizes);
    title.topLeft = QPointF(18, 16);
    title.bold = true;
    shapes.push_back(title);

    // The pen the last step left: a half circle is drawn with it.
    BlankStroke pen = BlankStroke::Thin;
    std::vector<LabelBox> placed;
    const BlankRows marking = MarkingOf(kind);
    for (const ProgramStep& step : WalkBlankProgram(ProgramOf(kind), sizes, placement.scale, placement.start)) {
        const bool marks = marking.Holds(step.index);
        switch (step.command) {
            case 'L':
                pen = StrokeOfStyle(step.style);
                if (Draws(step.style)) shapes.push_back(BlankLine{step.from, step.to, pen, marks});
                break;
            case 'D': {
                pen = BlankStroke::Dimension;
                // Label placement always works from rounded pixels; only the ends of the extension
                // lines and the arrow change with pixels.
                const QPoint S = Pixel(step.offsetFrom), V = Pixel(step.offsetTo);
                const QPointF from = pixels ? QPointF(S) : step.offsetFrom, to = pixels ? QPointF(V) : step.offsetTo;
                shapes.push_back(BlankLine{step.from, from, pen});
                shapes.push_back(BlankLine{step.to, to, pen});
                shapes.push_back(BlankArrow{from, to, ArrowForm::Horizontal});
                BlankLabel label;
                label.text = BlankNumber(step.measured);
                label.opaque = true;
                const QSize size = measure(label.text);
                const QPointF normal = OffsetDirection(step.heading);
                // The label goes to the side the dimension is offset to: the heading's normal,
                // reversed for a negative offset.
                const QPointF side = step.negativeOffset ? -normal : normal;
                label.topLeft = PlaceDimensionLabel(placed, S, V, side, size.width(), size.height());
                shapes.push_back(label);
                break;
            }
            case 'F': {
                pen = BlankStroke::Cut;
                const QPointF S = pixels ? QPointF(Pixel(step.offsetFrom)) : step.offsetFrom;
                const QPointF V = pixels ? QPointF(Pixel(step.offsetTo)) : step.offsetTo;
                shapes.push_back(BlankLine{step.from, S, pen});
                shapes.push_back(BlankLine{S, V, pen});
                shapes.push_back(BlankLine{V, step.to, pen});
                break;
            }
            // An arc has no pen of its own: after a 'D' step it is drawn with the dimension pen,
            // and after an 'F' step with the cut pen.
            case 'A':
                shapes.push_back(BlankArc{step.from, step.to, pen, marks});
                break;
            default:
                break;
        }
    }
    return drawing;
}

}  // namespace rz
