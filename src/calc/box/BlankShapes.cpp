/*
 * Expands a dimension arrow into plain Dimension lines, so the picture and the DXF draw it the
 * same way.
 */
#include "box/BlankShapes.h"

namespace rz {

std::vector<BlankLine> ArrowLines(const BlankArrow& arrow, double unit) {
    const QPointF a = arrow.from, b = arrow.to;
    const double along = 8 * unit, across = 3 * unit;
    auto line = [](QPointF from, QPointF to) { return BlankLine{from, to, BlankStroke::Dimension}; };
    // Horizontal heads open toward +x at from and toward −x at to. Vertical heads open toward +y
    // at from and toward −y at to.
    if (arrow.form == ArrowForm::Horizontal)
        return {line(a, b), line(a, a + QPointF(along, -across)), line(a, a + QPointF(along, across)),
                line(b, b + QPointF(-along, -across)), line(b, b + QPointF(-along, across))};
    return {line(a, b), line(a, a + QPointF(-across, along)), line(a, a + QPointF(across, along)),
            line(b, b + QPointF(-across, -along)), line(b, b + QPointF(across, -along))};
}

}  // namespace rz
