// The slotted box 0201 laid out flat: its boundaries on a picture, its outline in millimetres and
// the dimensions written around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "box/Blank0201.h"
#include "box/BlankTexts.h"
#include "box/CutContours.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

const BlankSizes kWorked{300, 200, 100, 3};
constexpr double kGlue = 45;

std::vector<BlankLabel> Labels(const BlankDrawing& drawing) {
    std::vector<BlankLabel> labels;
    for (const BlankShape& shape : drawing.shapes)
        if (const auto* label = std::get_if<BlankLabel>(&shape)) labels.push_back(*label);
    return labels;
}

std::vector<Segment> CutSegments(const std::vector<BlankLine>& lines) {
    std::vector<Segment> cut;
    for (const BlankLine& line : lines)
        if (line.stroke == BlankStroke::Cut) cut.push_back({line.from, line.to});
    return cut;
}

}  // namespace

TEST(Blank0201, WorkedExampleOnTheFirstPicture) {
    EXPECT_DOUBLE_EQ(Blank0201Width(kWorked, kGlue), 1057);
    EXPECT_DOUBLE_EQ(Blank0201Height(kWorked), 306);
    const auto space = Blank0201PictureSpace(kWorked, kGlue, 900, 650);
    ASSERT_TRUE(space);
    EXPECT_NEAR(space->scale, 0.6859, 0.00005);
    EXPECT_DOUBLE_EQ(space->scale, 725.0 / 1057);

    const Blank0201Frame f = Blank0201FrameIn(kWorked, kGlue, *space);
    EXPECT_EQ((std::vector<double>{f.x0, f.x1, f.x2, f.x3, f.x4, f.x5}),
              (std::vector<double>{70, 208, 416, 555, 763, 795}));
    EXPECT_EQ(f.y0, 72);
    EXPECT_EQ(f.yb, 282);
    EXPECT_EQ(f.fd, 70);
    EXPECT_EQ(f.hw, 1);
    // The glue flap's free edge.
    EXPECT_EQ(f.y0 + f.gd, 150);
    EXPECT_EQ(f.yb - f.gd, 204);
}

TEST(Blank0201, PicturesTooSmallOrSizesNotPositiveDrawNothing) {
    struct Case {
        BlankSizes sizes;
        int width, height;
        bool drawn;
    };
    const Case cases[] = {
        {kWorked, 900, 650, true},
        {kWorked, 176, 188, true},   // the smallest picture with room
        {kWorked, 175, 650, false},  // no room across
        {kWorked, 900, 187, false},  // no room down
        {{0, 200, 100, 3}, 900, 650, false},
        {{300, -1, 100, 3}, 900, 650, false},
        {{300, 200, 0, 3}, 900, 650, false},
        {{300, 200, 100, -200}, 900, 650, false},  // a board so thin the overall size is negative
        {{1e9, 1e9, 1e9, 3}, 900, 650, true},      // absurd but finite: drawn very small
        {{1e308, 1e308, 1e308, 3}, 900, 650, false},
    };
    for (const Case& c : cases) {
        const auto space = Blank0201PictureSpace(c.sizes, kGlue, c.width, c.height);
        EXPECT_EQ(space.has_value(), c.drawn) << c.sizes.L << " " << c.sizes.B << " " << c.width << "x" << c.height;
    }
}

TEST(Blank0201, OutlineIsOneClosedCutContourWithSixCreases) {
    for (const BlankSizes& sizes : {kWorked, BlankSizes{120.5, 80.25, 333, 0}, BlankSizes{10, 900, 5, 7}}) {
        const Blank0201Frame mm = Blank0201FrameIn(sizes, kGlue, Blank0201PaperSpace(sizes, kGlue));
        const std::vector<BlankLine> lines = Blank0201Outline(mm);
        const CutContours outline = JoinCutLines(CutSegments(lines), 0.01);
        EXPECT_TRUE(outline.looseEnds.isEmpty())
            << sizes.L << " x " << sizes.B << ": " << outline.Faults().toStdString();
        // Without a board the slots have no width: their sides meet the edges at one point.
        if (sizes.W > 0) {
            EXPECT_TRUE(outline.Clean()) << outline.Faults().toStdString();
            EXPECT_EQ(outline.loops.size(), 1u);
        }
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const BlankLine& l) { return l.stroke == BlankStroke::Crease; }),
                  6);
    }
    // On the picture too, after the rounding of every boundary.
    const auto space = Blank0201PictureSpace(kWorked, kGlue, 900, 650);
    EXPECT_TRUE(JoinCutLines(CutSegments(Blank0201Outline(Blank0201FrameIn(kWorked, kGlue, *space)))).Clean());
}

TEST(Blank0201, MillimetreFrameIsTheBlankAtFullScale) {
    const Blank0201Frame f = Blank0201FrameIn(kWorked, kGlue, Blank0201PaperSpace(kWorked, kGlue));
    EXPECT_DOUBLE_EQ(f.x1, 201.5);   // B + W/2
    EXPECT_DOUBLE_EQ(f.x2, 504.5);   // + L + W
    EXPECT_DOUBLE_EQ(f.x3, 707.5);   // + B + W
    EXPECT_DOUBLE_EQ(f.x4, 1010.5);  // + L + W
    EXPECT_DOUBLE_EQ(f.x5, 1057);    // + W/2 + G
    EXPECT_DOUBLE_EQ(f.yb, 306);
    EXPECT_DOUBLE_EQ(f.fd, 101.5);
    EXPECT_DOUBLE_EQ(f.hw, 1.5);
    // The glue flap's edges fall at 15 degrees.
    EXPECT_NEAR(std::atan((f.gd - f.fd) / (f.x5 - f.x4)) * 180 / std::numbers::pi, 15, 1e-9);
}

TEST(Blank0201, PanelValuesAreTheDistancesOfTheirExtensionLinesAndAddUpToTheOverallSize) {
    const BlankSizes sizes{287.5, 193.25, 120, 3.5};
    const BlankDrawing drawing = LayOutBlank0201(sizes, kGlue, Blank0201PaperSpace(sizes, kGlue));
    const std::vector<BlankLabel> labels = Labels(drawing);
    // Title, four panels, the overall size, three heights on the left.
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_TRUE(labels[0].bold);
    EXPECT_EQ(labels[0].text, "Развёртка ящика 287.5 × 193.2 × 120.0 мм; картон 3.5 мм");
    double sum = 0;
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(labels[i].centred);
        const double distance = labels[i].centreRight - labels[i].centreLeft;
        EXPECT_EQ(labels[i].text, BlankNumber(distance));
        sum += distance;
    }
    EXPECT_EQ(labels[4].text, BlankNumber(sizes.L + sizes.W));
    const double glueAndHalfBoard = kGlue + sizes.W / 2;
    EXPECT_DOUBLE_EQ(sum + glueAndHalfBoard, Blank0201Width(sizes, kGlue));
    EXPECT_EQ(labels[5].text, "Общий размер: 1020.5 мм");
    EXPECT_EQ(labels[6].text, BlankNumber((sizes.B + sizes.W) / 2));
    EXPECT_EQ(labels[7].text, BlankNumber(sizes.H + sizes.W));
}

TEST(Blank0201, PictureAnnotationsStandAtTheirPixels) {
    const auto space = Blank0201PictureSpace(kWorked, kGlue, 900, 650);
    const BlankDrawing drawing = LayOutBlank0201(kWorked, kGlue, *space);
    const std::vector<BlankLabel> labels = Labels(drawing);
    EXPECT_EQ(labels[0].topLeft, QPointF(20, 18));
    EXPECT_EQ(labels[1].topLeft.y(), 282 + 22);              // panel values
    EXPECT_EQ(labels[5].topLeft.y(), 282 + 52);              // overall size
    EXPECT_EQ(labels[6].topLeft, QPointF(5, 72 + 35 - 7));   // round((Bs + Ws)/4) = 35
    EXPECT_EQ(labels[7].topLeft, QPointF(5, 72 + 105 - 7));  // round((Bs + Ws)/2 + (Ws + Hs)/2) = 105
    EXPECT_EQ(labels[8].topLeft, QPointF(5, 282 - 35 - 7));

    std::vector<BlankArrow> arrows;
    for (const BlankShape& shape : drawing.shapes)
        if (const auto* arrow = std::get_if<BlankArrow>(&shape)) arrows.push_back(*arrow);
    ASSERT_EQ(arrows.size(), 8u);
    EXPECT_EQ(arrows[0].from, QPointF(70, 324));
    EXPECT_EQ(arrows[3].to, QPointF(763, 324));
    EXPECT_EQ(arrows[4].to, QPointF(795, 354));  // the overall size
    EXPECT_EQ(arrows[5].form, ArrowForm::Vertical);
    EXPECT_EQ(arrows[5].from, QPointF(52, 72));
    EXPECT_EQ(arrows[7].to, QPointF(52, 282));
    // Arrowheads: eight along and three across, whatever the direction.
    const std::vector<BlankLine> strokes = ArrowLines(arrows[5], 1);
    EXPECT_EQ(strokes[1].to, QPointF(49, 80));
    EXPECT_EQ(strokes[4].to, QPointF(55, 72 + 70 - 8));
}
