// Box blank pictures at the pixels the drawing gives: cut lines thick and black, creases dotted or
// dashed, dimensions grey, and a white picture where there is nothing to draw.
#include <gtest/gtest.h>

#include "box/BlankPicture.h"
#include "platform/Canvas.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

BoxBlankValues Worked(int boxType = 0) { return {300, 200, 100, 3, 45, boxType}; }

QImage Drawn(const BoxBlankValues& values, int width = 900, int height = 650, BlankPictureFacts* facts = nullptr) {
    QImage picture(width, height, QImage::Format_RGB888);
    const BlankPictureFacts drawn = DrawBoxBlank(picture, values);
    if (facts) *facts = drawn;
    return picture;
}

bool IsWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Colors::White) return false;
    return true;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// How many black pixels a row holds between two columns (the right one excluded).
int BlackInRow(const QImage& image, int y, int fromX, int toX) {
    int count = 0;
    for (int x = fromX; x < toX; ++x) count += At(image, x, y) == Colors::Black;
    return count;
}

// The longest run of black pixels in a row between two columns.
int LongestBlackRun(const QImage& image, int y, int fromX, int toX) {
    int longest = 0, run = 0;
    for (int x = fromX; x < toX; ++x) {
        run = At(image, x, y) == Colors::Black ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

TEST(BoxBlankPicture, CutLinesOfTheSlottedBlankAreThreePixelsBlack) {
    const QImage p = Drawn(Worked());
    // The top edge at y0 = 72 between x0 = 70 and the first slot at 208.
    for (int y : {71, 72, 73}) EXPECT_EQ(At(p, 150, y), Colors::Black) << y;
    EXPECT_EQ(At(p, 150, 70), Colors::White);
    EXPECT_EQ(At(p, 150, 74), Colors::White);
    // The left edge at x0 = 70, halfway down.
    for (int x : {69, 70, 71}) EXPECT_EQ(At(p, x, 200), Colors::Black) << x;
    EXPECT_EQ(At(p, 67, 200), Colors::White);
    EXPECT_EQ(At(p, 73, 200), Colors::White);
    // The bottom edge at 282, and the glue flap's free edge at 795 from 150 to 204.
    EXPECT_EQ(At(p, 600, 282), Colors::Black);
    EXPECT_EQ(At(p, 795, 177), Colors::Black);
    EXPECT_EQ(At(p, 795, 140), Colors::White);
    EXPECT_EQ(At(p, 798, 177), Colors::White);
}

TEST(BoxBlankPicture, CreasesOfTheSlottedBlankAreDottedOnePixel) {
    const QImage p = Drawn(Worked());
    // The top flap crease at y0 + fd = 142, between the panel boundaries 208 and 416.
    const int black = BlackInRow(p, 142, 250, 350);
    EXPECT_GE(black, 25);
    EXPECT_LE(black, 55);
    EXPECT_LE(LongestBlackRun(p, 142, 250, 350), 2);
    EXPECT_EQ(BlackInRow(p, 141, 250, 350), 0);
    EXPECT_EQ(BlackInRow(p, 143, 250, 350), 0);
}

TEST(BoxBlankPicture, DimensionsOfTheSlottedBlankAreGrey) {
    const QImage p = Drawn(Worked());
    EXPECT_EQ(At(p, 208, 300), Colors::Gray);   // extension line at x1 from yb + 3 to yb + 46
    EXPECT_EQ(At(p, 300, 324), Colors::Gray);   // arrow line at yb + 42
    EXPECT_EQ(At(p, 780, 354), Colors::Gray);   // overall size at yb + 72
    EXPECT_EQ(At(p, 52, 200), Colors::Gray);    // the left arrow line at x0 − 18
    EXPECT_EQ(At(p, 208, 284), Colors::White);  // the extension starts 3 below the edge
}

TEST(BoxBlankPicture, WrapAroundCutLinesAreTwoPixelsAndCreasesDashed) {
    BlankPictureFacts facts;
    const QImage p = Drawn(Worked(1), 900, 650, &facts);
    ASSERT_TRUE(facts.drawn);
    EXPECT_DOUBLE_EQ(facts.scale, 520.0 / 601);
    // Row 1 cuts from (45, 58 + 50 s) to the right.
    const int y = 58 + 43;  // round(43.26)
    int rows = 0;
    for (int dy = -3; dy <= 3; ++dy) rows += At(p, 120, y + dy) == Colors::Black;
    EXPECT_EQ(rows, 2);
    // Row 35: the crease across the blank at 147 mm, dashed.
    const int crease = 58 + 127;  // round(147 s)
    const int black = BlackInRow(p, crease, 100, 160);
    EXPECT_GT(black, 20);
    EXPECT_LT(black, 60);
    EXPECT_GE(LongestBlackRun(p, crease, 100, 160), 3);
}

TEST(BoxBlankPicture, NothingToDrawGivesAWhitePicture) {
    struct Case {
        BoxBlankValues values;
        int width, height;
    };
    const Case cases[] = {
        {{0, 200, 100, 3, 45, 0}, 900, 650},
        {{300, 0, 100, 3, 45, 1}, 900, 650},
        {{300, 200, -5, 3, 45, 2}, 900, 650},
        {Worked(0), 175, 650},
        {Worked(0), 900, 187},
        {Worked(1), 900, 130},
        {Worked(2), 900, 115},
        {{1e308, 1e308, 1e308, 3, 45, 0}, 900, 650},
        {{1e308, 1e308, 1e308, 3, 45, 2}, 900, 650},
        {{300, 200, 100, -1e9, 45, 0}, 900, 650},
    };
    for (const Case& c : cases) {
        BlankPictureFacts facts;
        const QImage p = Drawn(c.values, c.width, c.height, &facts);
        EXPECT_TRUE(IsWhite(p)) << c.values.L << " " << c.values.BoxType << " " << c.width << "x" << c.height;
        EXPECT_FALSE(facts.drawn);
        EXPECT_EQ(p.size(), QSize(c.width, c.height));
    }
    // Just over the limits, something is drawn.
    EXPECT_FALSE(IsWhite(Drawn(Worked(1), 900, 131)));
    EXPECT_FALSE(IsWhite(Drawn(Worked(0), 176, 188)));
}

TEST(BoxBlankPicture, AbsurdSizesDrawWithinThePicture) {
    for (int type : {0, 1, 2}) {
        BlankPictureFacts facts;
        const QImage p = Drawn({1e9, 1e9, 1e9, 3, 45, type}, 900, 650, &facts);
        EXPECT_TRUE(facts.drawn) << type;
        EXPECT_FALSE(IsWhite(p)) << type;
    }
    // A board thicker than the box is drawn as given, without a fault.
    BlankPictureFacts facts;
    Drawn({10, 10, 10, 1e6, 45, 2}, 900, 650, &facts);
    EXPECT_TRUE(facts.drawn);
}

TEST(BoxBlankPicture, BoxTypesOtherThanTheWrapAroundsDrawTheSlottedBlank) {
    const QImage slotted = Drawn(Worked(0));
    for (int type : {-1, 3, 7, 1000}) {
        BlankPictureFacts facts;
        EXPECT_EQ(Drawn(Worked(type), 900, 650, &facts), slotted) << type;
        EXPECT_EQ(facts.kind, BlankKind::Slotted0201);
    }
    EXPECT_NE(Drawn(Worked(1)), slotted);
    EXPECT_NE(Drawn(Worked(2)), Drawn(Worked(1)));
}

TEST(BoxBlankPicture, FactsTellTheFrameOrTheExtent) {
    BlankPictureFacts facts;
    Drawn(Worked(0), 900, 650, &facts);
    ASSERT_TRUE(facts.frame);
    EXPECT_EQ(facts.frame->x5, 795);
    EXPECT_FALSE(facts.extent);
    EXPECT_EQ(facts.title, "Развёртка ящика 300.0 × 200.0 × 100.0 мм; картон 3.0 мм");
    Drawn(Worked(2), 900, 650, &facts);
    ASSERT_TRUE(facts.extent);
    EXPECT_DOUBLE_EQ(facts.extent->height, 566);
    EXPECT_FALSE(facts.frame);
    EXPECT_EQ(facts.title, "Репераунд 8 гр. — развёртка 300.0 × 200.0 × 100.0 мм; картон 3.0 мм");
}
