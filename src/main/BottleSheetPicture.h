#pragma once
// The bottle drawing sheet as a picture: the whole A4 page, fitted into the picture and centred,
// the wall of the section hatched.
#include <QImage>

#include "bottle/BottleSheet.h"

namespace rz {

// The page's width and height in pixels at 72 dpi, one pixel a point, as the PDF shows it.
inline constexpr int kSheetPageWidth = 595, kSheetPageHeight = 842;

void DrawBottleSheet(QImage& picture, const BottleSheet& sheet);
// The page at 595 × 842 pixels.
QImage BottleSheetPage(const BottleSheet& sheet);

}  // namespace rz
