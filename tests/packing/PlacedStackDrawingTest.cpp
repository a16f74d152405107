// The stack picture of a layer of any pattern: each box painted before those in front of it.
#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>

#include "packing/PalletizerLayout.h"
#include "packing/PlacedStackDrawing.h"
#include "packing/RectPacking.h"

using namespace rz;

namespace {

QImage Painted(bool placed, const PalletLayout& layout, double a, double b, double h, double usable) {
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(image);
    canvas.pen.color = QColor(255, 255, 0);
    canvas.pen.width = 1;
    canvas.brush.style = Qt::SolidPattern;
    if (placed)
        DrawPlacedStack(canvas, 500, 500, layout.placements, h, usable, layout.renderPalletLength,
                        layout.renderPalletWidth, 150);
    else
        DrawPalletStack(canvas, 500, 500, a, b, h, usable, layout.opt, layout.renderPalletLength,
                        layout.renderPalletWidth, 150);
    return image;
}

std::size_t Place(const std::vector<std::size_t>& order, std::size_t box) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), box) - order.begin());
}

}  // namespace

TEST(PlacedStackDrawing, ABoxIsPaintedBeforeTheBoxesInFrontOfItWhateverItsCorner) {
    // In the picture (y from the far side, the viewer at the greater x and y), a long box at y 100..200
    // stands in front of a short one at y 0..100 that shares its x range: the short one goes first,
    // although its corner sum is the larger. Plan Y runs the other way on a 1000 mm pallet.
    const std::vector<TBoxPlacement> boxes = {
        {0, 800, 600, 100},    // picture y 100..200, x 0..600
        {500, 900, 100, 100},  // picture y 0..100, x 500..600
        {700, 0, 300, 300},    // apart from both
    };
    const std::vector<std::size_t> order = PaintingOrder(boxes, 1000);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_LT(Place(order, 1), Place(order, 0));
}

TEST(PlacedStackDrawing, AThreeBlockLayerDrawnFromItsPlacementsIsTheThreeBlockPicture) {
    // 1200 x 1000 and boxes 400 x 300: two lengthwise rows and a crosswise band fill the pallet exactly, so
    // the plan's boxes mirrored are the very boxes of the three-block picture.
    const PalletLayout layout = LayOutPallet(1200, 1000, 1450, 400, 300, 300);
    ASSERT_EQ(layout.perLayer, 10);
    const QImage threeBlock = Painted(false, layout, 400, 300, 300, 1450);
    const QImage placed = Painted(true, layout, 400, 300, 300, 1450);
    EXPECT_EQ(placed, threeBlock);
}
