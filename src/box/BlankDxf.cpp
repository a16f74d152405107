#include "box/BlankDxf.h"

#include <QLineF>
#include <cmath>
#include <functional>
#include <numbers>

#include "box/Blank0201.h"
#include "box/DxfWriter.h"
#include "box/WrapAroundLayout.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// The window's first picture, whose look the file keeps around the blank.
constexpr int kFirstPictureWidth = 900, kFirstPictureHeight = 650;
// Texts in picture pixels: cap height and the distance from a text's top to its baseline.
constexpr double kTextHeight = 9, kBaseline = 11;
// A label's size in pixels without a font at hand: 7 pixels a character, one line of 14.
constexpr int kCharWidth = 7, kLineHeight = 14;

const QString kCut = QStringLiteral("CUT");
const QString kCrease = QStringLiteral("CREASE");
const QString kThin = QStringLiteral("THIN");
const QString kMark = QStringLiteral("MARK");
const QString kDim = QStringLiteral("DIM");

// A marking keeps off the cut layer whatever pen draws it on the picture.
QString LayerOf(BlankStroke stroke, bool marking = false) {
    if (marking) return kMark;
    switch (stroke) {
        case BlankStroke::Cut:
            return kCut;
        case BlankStroke::Crease:
            return kCrease;
        case BlankStroke::Thin:
            return kThin;
        case BlankStroke::Dimension:
            break;
    }
    return kDim;
}

double DegreesAbout(QPointF centre, QPointF p) {
    double degrees = std::atan2(p.y() - centre.y(), p.x() - centre.x()) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    return degrees;
}

// A drawing in millimetres, y downwards, and how to turn its points into DXF points.
struct PaperDrawing {
    BlankDrawing drawing;
    std::function<QPointF(QPointF)> toMillimetres;  // from the drawing's space, y downwards
    double bottom = 0;                              // the lowest y of the blank, mm
};

PaperDrawing Slotted(const BoxBlankValues& v) {
    const BlankSizes sizes = v.Sizes();
    const Blank0201Space space = Blank0201PaperSpace(sizes, v.Glue);
    return {LayOutBlank0201(sizes, v.Glue, space), [](QPointF p) { return p; }, Blank0201Height(sizes)};
}

// Laid out as on the window's first picture, labels kept apart as there, then taken back to
// millimetres; the ends of the lines are the program's exact points.
PaperDrawing WrapAround(const BoxBlankValues& v, BlankKind kind) {
    const BlankSizes sizes = v.Sizes();
    const BlankExtent extent = ProgramExtent(ProgramOf(kind), sizes);
    const auto placement = PlaceProgram(extent, kFirstPictureWidth, kFirstPictureHeight);
    if (!placement) throw AppError(NoBlankMessage());
    const TextMeasure estimate = [](const QString& text) {
        return QSize(kCharWidth * static_cast<int>(text.size()), kLineHeight);
    };
    BlankDrawing drawing = LayOutWrapAround(kind, sizes, *placement, estimate, false);
    const ProgramPlacement p = *placement;
    drawing.unit = 1 / p.scale;
    return {std::move(drawing), [p](QPointF q) { return (q - p.start) / p.scale; }, extent.top + extent.height};
}

class DxfOfDrawing {
public:
    explicit DxfOfDrawing(const PaperDrawing& paper) : paper_(paper) {}

    QByteArray Write() {
        const double unit = paper_.drawing.unit;
        for (const BlankShape& shape : paper_.drawing.shapes) {
            if (const auto* line = std::get_if<BlankLine>(&shape)) {
                dxf_.Line(LayerOf(line->stroke, line->marking), At(line->from), At(line->to));
            } else if (const auto* arrow = std::get_if<BlankArrow>(&shape)) {
                // Arrowheads are sized in millimetres: take the ends over first.
                const BlankArrow onPaper{Mm(arrow->from), Mm(arrow->to), arrow->form};
                for (const BlankLine& stroke : ArrowLines(onPaper, unit))
                    dxf_.Line(kDim, Flip(stroke.from), Flip(stroke.to));
            } else if (const auto* arc = std::get_if<BlankArc>(&shape)) {
                const QPointF from = At(arc->from), to = At(arc->to);
                const QPointF centre = (from + to) / 2;
                dxf_.Arc(LayerOf(arc->stroke, arc->marking), centre, QLineF(from, to).length() / 2,
                         DegreesAbout(centre, from), DegreesAbout(centre, to));
            } else if (const auto* label = std::get_if<BlankLabel>(&shape)) {
                WriteLabel(*label, unit);
            }
        }
        return dxf_.Document();
    }

private:
    QPointF Mm(QPointF p) const { return paper_.toMillimetres(p); }
    QPointF Flip(QPointF mm) const { return QPointF(mm.x(), paper_.bottom - mm.y()); }
    QPointF At(QPointF p) const { return Flip(Mm(p)); }

    void WriteLabel(const BlankLabel& label, double unit) {
        const QPointF top = Mm(label.topLeft);
        const double baseline = paper_.bottom - (top.y() + kBaseline * unit);
        if (label.centred) {
            const double middle = (Mm(QPointF(label.centreLeft, 0)).x() + Mm(QPointF(label.centreRight, 0)).x()) / 2;
            dxf_.Text(kDim, QPointF(middle, baseline), kTextHeight * unit, label.text, DxfWriter::Align::Centre);
        } else {
            dxf_.Text(kDim, QPointF(top.x(), baseline), kTextHeight * unit, label.text, DxfWriter::Align::Left);
        }
    }

    const PaperDrawing& paper_;
    DxfWriter dxf_{{{kCut, 7, QStringLiteral("CONTINUOUS")},
                    {kCrease, 1, QStringLiteral("DASHED")},
                    {kThin, 8, QStringLiteral("CONTINUOUS")},
                    {kMark, 5, QStringLiteral("CONTINUOUS")},
                    {kDim, 3, QStringLiteral("CONTINUOUS")}}};
};

}  // namespace

QString NoBlankMessage() { return LocalizedText(QStringLiteral("Развёртку с такими размерами построить нельзя")); }

QByteArray BoxBlankDxf(const BoxBlankValues& values) {
    if (!BlankDrawable(values)) throw AppError(NoBlankMessage());
    const BlankKind kind = KindOf(values.BoxType);
    const PaperDrawing paper = kind == BlankKind::Slotted0201 ? Slotted(values) : WrapAround(values, kind);
    return DxfOfDrawing(paper).Write();
}

void WriteBoxBlankDxf(const BoxBlankValues& values, const QString& fileName) {
    WriteFileAtomically(fileName, BoxBlankDxf(values));
}

}  // namespace rz
