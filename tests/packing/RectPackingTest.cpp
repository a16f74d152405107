// The three-dimensional pallet picture: shaded boxes, the pallet's panels and backdrop, the layers.
#include <gtest/gtest.h>
#include <QImage>

#include "packing/RectPacking.h"

using namespace rz;

namespace {

const QColor kYellow(255, 255, 0), kShade75(191, 191, 0), kShade50(128, 128, 0);

QColor At(const QImage& image, const QPoint& p) { return QColor(image.pixel(p)); }

// A white bitmap whose canvas is set up as the palletizer sets it: yellow pen of width 1, solid
// brush.
struct Bitmap {
    explicit Bitmap(int width = 500, int height = 500) : image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::white);
    }
    template <class Draw>
    void Paint(Draw&& draw) {
        Canvas canvas(image);
        canvas.pen.color = kYellow;
        canvas.pen.width = 1;
        canvas.brush.style = Qt::SolidPattern;
        draw(canvas);
    }
    QImage image;
};

}  // namespace

TEST(RectPacking, ShadesRoundHalfToEven) {
    EXPECT_EQ(ShadeOf(kYellow, 0.75), kShade75);  // 191.25
    EXPECT_EQ(ShadeOf(kYellow, 0.5), kShade50);   // 127.5 goes to 128
    EXPECT_EQ(ShadeOf(QColor(101, 3, 255), 0.5), QColor(50, 2, 128));
    EXPECT_EQ(ShadeOf(QColor(10, 20, 30), 1.0), QColor(10, 20, 30));
}

TEST(RectPacking, BoxShowsItsThreeNearFacesShadedWithBlackEdges) {
    Bitmap bitmap;
    const IsoPoint p{0, 0, 0}, q{400, 300, 300};
    const IsoView view = FitIsoView(500, 500, p, q);
    QColor penAfter;
    bitmap.Paint([&](Canvas& canvas) {
        DrawIsoBox(canvas, view, p, q);
        penAfter = canvas.pen.color;
    });
    EXPECT_EQ(penAfter, kYellow);
    EXPECT_EQ(At(bitmap.image, view.Pixel({200, 300, 150})), kShade75);           // y = y2
    EXPECT_EQ(At(bitmap.image, view.Pixel({400, 150, 150})), kShade50);           // x = x2
    EXPECT_EQ(At(bitmap.image, view.Pixel({200, 150, 0})), kYellow);              // top, z = z1
    EXPECT_EQ(At(bitmap.image, view.Pixel({400, 300, 0})), QColor(Qt::black));    // corner of all three
    EXPECT_EQ(At(bitmap.image, view.Pixel({400, 300, 150})), QColor(Qt::black));  // the near vertical edge
    // Nothing beyond the outline: above the far top corner the bitmap stays white.
    EXPECT_EQ(At(bitmap.image, view.Pixel({0, 0, 0}) - QPoint(0, 3)), QColor(Qt::white));
}

TEST(RectPacking, PalletBaseDrawsCornerPanelsFloorAndBackWalls) {
    // 1200 x 1000 pallet, 150 mm high, 1450 mm of stack space, boxes of 300: 250 mm above the four
    // whole layers, so the pallet top lies at z = 1200 and its underside at 1350.
    Bitmap bitmap(540, 570);
    IsoView view;
    bitmap.Paint([&](Canvas& canvas) { view = DrawPalletBase(canvas, 540, 570, 300, 1450, 1000, 1200, 150); });
    const QImage& image = bitmap.image;
    // Panels on the near side x = L (boxes 3 and 5) at the two corners, shade 0.5.
    EXPECT_EQ(At(image, view.Pixel({1200, 900, 1275})), kShade50);
    EXPECT_EQ(At(image, view.Pixel({1200, 100, 1275})), kShade50);
    // Panels on the near side y = W (boxes 4 and 6), shade 0.75.
    EXPECT_EQ(At(image, view.Pixel({1080, 1000, 1275})), kShade75);
    EXPECT_EQ(At(image, view.Pixel({120, 1000, 1275})), kShade75);
    // Between the corner panels the near sides show the underside of the deck and what lies behind,
    // never the panels' shades.
    EXPECT_NE(At(image, view.Pixel({1200, 500, 1340})), kShade50);
    // The floor (the pallet top) in the base colour, the back walls y = 0 and x = 0 shaded.
    EXPECT_EQ(At(image, view.Pixel({600, 500, 1200})), kYellow);
    EXPECT_EQ(At(image, view.Pixel({600, 0, 500})), kShade75);
    EXPECT_EQ(At(image, view.Pixel({0, 500, 500})), kShade50);
    // The fitted box is the stack space: its top corners lie inside the bitmap with the margin.
    const QPoint top = view.Pixel({0, 0, 0});
    EXPECT_GT(top.y(), 570 * 0.1);
}

TEST(RectPacking, FourLayersOfEightDrawnLowestFirst) {
    // 1200 x 800, boxes 400 x 300 x 250, no lengthwise rows, 1000 mm: 4 layers of 4 x 2 crosswise
    // boxes (300 along the length, 400 across).
    EXPECT_EQ(StackPictureBoxCount(400, 300, 250, 1000, 0, 1200, 800), 32);
    Bitmap bitmap(540, 570);
    bitmap.Paint([](Canvas& canvas) { DrawPalletStack(canvas, 540, 570, 400, 300, 250, 1000, 0, 1200, 800, 150); });
    const IsoView view = FitIsoView(540, 570, {0, 0, 0}, {1200, 800, 1000});
    const QImage& image = bitmap.image;
    // The top of the top layer, in the base colour.
    EXPECT_EQ(At(image, view.Pixel({150, 200, 0})), kYellow);
    EXPECT_EQ(At(image, view.Pixel({1050, 600, 0})), kYellow);
    // The near sides of the lowest layer show below the layers above it.
    EXPECT_EQ(At(image, view.Pixel({1200, 200, 875})), kShade50);
    EXPECT_EQ(At(image, view.Pixel({450, 800, 875})), kShade75);
    // Each layer covers the top of the one below: just above the lower edge of a top-layer box's near
    // side, its side shows, not the top face of the box below.
    EXPECT_EQ(At(image, view.Pixel({1200, 200, 225})), kShade50);
    EXPECT_EQ(At(image, view.Pixel({450, 800, 225})), kShade75);
}

TEST(RectPacking, WithoutCrosswiseRowsOnlyTheLengthwiseBlocksAreDrawn) {
    // k = 2 leaves 200 mm, less than a box length: c = 0, three columns of two lengthwise rows.
    EXPECT_EQ(StackPictureBoxCount(400, 300, 250, 1000, 2, 1200, 800), 4 * 6);
    // The four blocks of a layer as the picture lays them out: crosswise band, strip beside it,
    // lengthwise rows, end strip (1100 x 900 with k = 1: one crosswise row of three, no room for a
    // lengthwise box beside it, one lengthwise row of two beyond it, one turned box beside that).
    EXPECT_EQ(StackPictureBoxCount(400, 300, 250, 250, 1, 1100, 900), 3 + 0 + 2 + 1);
}

TEST(RectPacking, StackSpaceLowerThanABoxDrawsThePalletAlone) {
    Bitmap stack(400, 400), base(400, 400);
    stack.Paint([](Canvas& canvas) { DrawPalletStack(canvas, 400, 400, 400, 300, 300, 250, 0, 1200, 800, 150); });
    base.Paint([](Canvas& canvas) { DrawPalletBase(canvas, 400, 400, 300, 250, 800, 1200, 150); });
    EXPECT_EQ(stack.image, base.image);
}

TEST(RectPacking, AbsurdStacksDrawThePalletAloneInsteadOfPaintingForMinutes) {
    // A box of one millimetre on a 1200 x 800 pallet, 1450 mm high: 1.4 billion boxes.
    EXPECT_GT(StackPictureBoxCount(1, 1, 1, 1450, 0, 1200, 800), double(kMaxDrawnStackBoxes));
    Bitmap stack(400, 400), base(400, 400);
    stack.Paint([](Canvas& canvas) { DrawPalletStack(canvas, 400, 400, 1, 1, 1, 1450, 0, 1200, 800, 150); });
    base.Paint([](Canvas& canvas) { DrawPalletBase(canvas, 400, 400, 1, 1450, 800, 1200, 150); });
    EXPECT_EQ(stack.image, base.image);
    // Sizes that would divide by zero draw the base without a fault.
    Bitmap zero(50, 50);
    zero.Paint([](Canvas& canvas) { DrawPalletStack(canvas, 50, 50, 0, 0, 0, 1450, 0, 1200, 800, 150); });
    Bitmap tiny(1, 1);
    tiny.Paint([](Canvas& canvas) { DrawPalletStack(canvas, 1, 1, 400, 300, 300, 1450, 2, 1200, 1000, 150); });
}

TEST(RectPacking, FrontToBackPaintingGivesTheSamePixelsAsBackToFront) {
    struct Case {
        const char* name;
        int width, height;
        double a, b, h, U, k, L, W, H;
    };
    const Case cases[] = {
        {"WorkedExample", 540, 570, 400, 300, 300, 1450, 2, 1200, 1000, 150},
        {"DefaultDesign", 540, 570, 241, 182, 207, 1450, 4, 1200, 1000, 150},
        {"SmallBoxesBigPallet", 540, 570, 60, 60, 100, 2000, 33, 2000, 2000, 150},
        {"AllFourBlocks", 410, 430, 400, 300, 250, 1450, 1, 1100, 900, 150},
        {"FractionalSizes", 300, 250, 123.7, 98.3, 77.9, 1333.3, 3, 1187.5, 813.1, 144.4},
        {"ThinLayers", 540, 570, 300, 200, 3, 300, 2, 1200, 800, 150},
        {"BoxesBelowAPixel", 200, 200, 11, 9, 13, 1450, 40, 1200, 1000, 150},
        {"TinyBitmap", 7, 5, 400, 300, 300, 1450, 2, 1200, 1000, 150},
        {"OneColumnOfPixels", 1, 400, 400, 300, 300, 1450, 2, 1200, 1000, 150},
        {"HugeZoom", 900, 900, 400, 300, 300, 700, 0, 800, 600, 0},
        {"SquareBoxes", 540, 570, 250, 250, 250, 1450, 4, 1200, 1000, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap back(c.width, c.height), front(c.width, c.height);
        back.Paint([&](Canvas& canvas) {
            DrawPalletStack(canvas, c.width, c.height, c.a, c.b, c.h, c.U, c.k, c.L, c.W, c.H,
                            StackPainting::BackToFront);
        });
        front.Paint([&](Canvas& canvas) {
            DrawPalletStack(canvas, c.width, c.height, c.a, c.b, c.h, c.U, c.k, c.L, c.W, c.H,
                            StackPainting::FrontToBack);
        });
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) differing += back.image.pixel(x, y) != front.image.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}
