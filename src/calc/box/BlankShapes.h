#pragma once
// A box blank drawing as a list of shapes in one coordinate space (picture pixels or millimetres,
// y downwards), in the order they are drawn. The picture and the DXF are both made from it.
#include <QPointF>
#include <QString>
#include <variant>
#include <vector>

namespace rz {

enum class BlankStroke {
    Cut,        // the outline the die cuts
    Crease,     // fold lines
    Thin,       // marks and helper lines
    Dimension,  // extension and dimension lines
};

struct BlankLine {
    QPointF from, to;
    BlankStroke stroke = BlankStroke::Cut;
    // Part of the marking printed on the blank: drawn with its stroke's pen, never cut.
    bool marking = false;
};

// A dimension line with arrowheads at both ends. The heads are drawn in one of two fixed forms,
// whatever the line's direction: strokes 8 along and 3 across (in picture pixels).
enum class ArrowForm { Horizontal, Vertical };
struct BlankArrow {
    QPointF from, to;
    ArrowForm form = ArrowForm::Horizontal;
};

// Half circle with from-to as its diameter, running counter-clockwise as seen from `from` to `to`.
struct BlankArc {
    QPointF from, to;
    BlankStroke stroke = BlankStroke::Thin;
    bool marking = false;
};

// A text by its top-left corner, or by its top edge centred between centreLeft and centreRight.
struct BlankLabel {
    QString text;
    QPointF topLeft;
    bool centred = false;
    double centreLeft = 0, centreRight = 0;
    bool bold = false;
    bool opaque = false;  // on a white background
};

using BlankShape = std::variant<BlankLine, BlankArrow, BlankArc, BlankLabel>;

enum class BlankKind { Slotted0201, WrapAround4, WrapAround8 };

struct BlankDrawing {
    BlankKind kind = BlankKind::Slotted0201;
    double scale = 0;  // output units per millimetre
    double unit = 1;   // output units per picture pixel, for arrowheads and text
    std::vector<BlankShape> shapes;
};

// The line and the four strokes of the arrowheads of a dimension line; `unit` is the length of a
// picture pixel in the drawing's space.
std::vector<BlankLine> ArrowLines(const BlankArrow& arrow, double unit);

}  // namespace rz
