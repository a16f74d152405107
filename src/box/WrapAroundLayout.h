#pragma once
// A wrap-around blank program turned into the shapes of its picture: title, lines by their pens,
// dimensions with labels kept apart, flap outlines and half circles.
#include <QSize>
#include <QString>
#include <functional>

#include "box/BlankProgram.h"
#include "box/BlankShapes.h"

namespace rz {

// Width and height of a dimension label, in pixels.
using TextMeasure = std::function<QSize(const QString&)>;

// The shapes in picture pixels for the program's placement on the picture. With `pixels` the ends
// of dimensions and flaps are rounded to whole pixels as the picture draws them; without, they stay
// exact for a drawing taken back to millimetres (labels are placed alike either way).
BlankDrawing LayOutWrapAround(BlankKind kind, const BlankSizes& sizes, const ProgramPlacement& placement,
                              const TextMeasure& measure, bool pixels = true);

}  // namespace rz
