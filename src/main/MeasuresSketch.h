#pragma once
// The fixed explanatory picture of the main window: a bottle outline with the marks of the measures
// that the window asks for (h, D1 to D6, h1, h2 and the raise of the bottom).
#include <QImage>

namespace rz {

// An 89 x 97 picture.
QImage MeasuresSketch();

}  // namespace rz
