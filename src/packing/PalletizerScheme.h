#pragma once
// The palletizer window's drawing: on the left the plan of one layer with every box outlined, on
// the right the three-dimensional picture of the loaded pallet, each under its title.
#include <QImage>
#include <vector>

#include "packing/PalletizerLayout.h"
#include "platform/Canvas.h"

namespace rz {

// A rectangle by its edges; Right and Bottom lie just outside it.
struct SchemeRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// What the drawing shows: the counted layout and the sizes it was counted from.
struct PalletizerScene {
    double renderPalletLength = 0;
    double renderPalletWidth = 0;
    double boxLength = 0;  // outer box size
    double boxWidth = 0;
    double boxHeight = 0;
    double usableHeight = 0;
    double palletHeight = 0;
    double opt = 0;  // lengthwise rows
    int perLayer = 0;
    int layers = 0;
    int total = 0;
    const std::vector<TBoxPlacement>* placements = nullptr;
    // The placements are a searched layer: the stack picture repeats them instead of the three-block
    // pattern of `opt`.
    bool searchedPattern = false;
};

// Colours of the plan and the stack.
namespace SchemeColors {
inline const QColor Pallet{232, 232, 232};
inline const QColor EvenBox{255, 216, 168};  // light orange, the first box
inline const QColor OddBox{168, 212, 255};   // light blue
inline const QColor Stack{255, 255, 0};      // base colour of the boxes in three dimensions
}  // namespace SchemeColors

// The plan of one layer: the pallet scaled into the rectangle below its title, the boxes in array
// order, the layer count below the pallet.
void DrawLayerScheme(Canvas& canvas, const SchemeRect& rect, const PalletizerScene& scene);

// The loaded pallet drawn into a bitmap of the rectangle's width, between its title and the count
// of layers and boxes.
void DrawStackScheme(Canvas& canvas, const SchemeRect& rect, const PalletizerScene& scene);

// The whole drawing of a width × height paint box: the plan in the left half, the stack in the
// right, a silver line between them.
QImage PalletizerPicture(int width, int height, const PalletizerScene& scene);

}  // namespace rz
