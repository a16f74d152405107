#pragma once
// The cost per litre of each compared design as a stacked bar of its four terms (glass, box,
// lattice, transport and storage), drawn on the window and on the PDF page alike.
#include <QRect>

#include "reports/DesignComparison.h"

class QPainter;

namespace rz {

void DrawCostChart(QPainter& painter, const QRect& area, const DesignComparison& comparison,
                   const Translate& translate);

}  // namespace rz
