#pragma once
// The bottle drawing as a DXF file (R12): millimetres at full size, the outline on layer OUTLINE,
// the cavity and the fill level on INNER, the axis on AXIS, the dimensions as lines and texts on
// DIM, the title block and the view names on TEXT.
#include <QByteArray>

#include "bottle/BottleSheet.h"

namespace rz {

QByteArray BottleSheetDxf(const BottleSheet& sheet);

// The layer names in the file.
const char* DxfLayerName(SheetLayer layer);

}  // namespace rz
