// The wrap-around programs walked: directions, extents, scale and place on the picture, the cut
// outline, and dimension labels kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "box/BlankCommands.h"
#include "box/BlankProgram.h"
#include "box/BoxBlank.h"
#include "box/CutContours.h"

using namespace rz;

namespace {

const BlankSizes kWorked{300, 200, 100, 3};

// The cut lines and flap outlines of a walk in millimetres, tagged with their rows; the marking
// rows are left out.
std::vector<Segment> CutSegments(std::span<const BlankCommand> program, const BlankSizes& sizes,
                                 BlankRows marking = {0, -1}) {
    std::vector<Segment> cut;
    for (const ProgramStep& step : WalkBlankProgram(program, sizes, 1, QPointF(0, 0))) {
        if (marking.Holds(step.index)) continue;
        if (step.command == 'L' && step.style == BlankStyle::Cut) cut.push_back({step.from, step.to, step.index});
        if (step.command == 'F') {
            cut.push_back({step.from, step.offsetFrom, step.index});
            cut.push_back({step.offsetFrom, step.offsetTo, step.index});
            cut.push_back({step.offsetTo, step.to, step.index});
        }
    }
    return cut;
}

bool Near(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-6; }

}  // namespace

TEST(WrapAroundProgram, HeadingsPointWhereThePictureSays) {
    struct Case {
        double heading;
        double x, y;
    };
    const double r = std::sqrt(0.5), c = 0.5, s = std::sqrt(0.75);
    const Case cases[] = {
        {180, 1, 0},  {270, 0, 1},  {90, 0, -1},  {0, -1, 0},  {360, -1, 0}, {135, r, -r}, {225, r, r},
        {45, -r, -r}, {315, -r, r}, {120, c, -s}, {240, c, s}, {60, -c, -s}, {300, -c, s},
    };
    for (const Case& k : cases) {
        const QPointF d = HeadingDirection(k.heading);
        EXPECT_NEAR(d.x(), k.x, 1e-12) << k.heading;
        EXPECT_NEAR(d.y(), k.y, 1e-12) << k.heading;
    }
    // Straight headings are exact, so straight edges stay straight.
    EXPECT_EQ(HeadingDirection(270), QPointF(0, 1));
    // The offset side: a quarter turn clockwise on the picture.
    EXPECT_EQ(OffsetDirection(180), QPointF(0, 1));
    EXPECT_EQ(OffsetDirection(90), QPointF(1, 0));
}

TEST(WrapAroundProgram, TablesHoldEveryRowAsDesigned) {
    EXPECT_EQ(WrapAround4Commands.size(), 111u);
    EXPECT_EQ(WrapAround8Commands.size(), 127u);
    const BlankCommand& first = WrapAround4Commands[1];  // B + W − 1, cut, to the right
    EXPECT_EQ(first.Command, 'L');
    EXPECT_EQ(first.KB, 1);
    EXPECT_EQ(first.KW, 1);
    EXPECT_EQ(first.Constant, -1);
    EXPECT_EQ(first.Style, BlankStyle::Cut);
    EXPECT_EQ(first.Heading, 180);
    EXPECT_EQ(WrapAround4Commands[17].Command, 'F');
    EXPECT_EQ(WrapAround4Commands[17].Constant, 50);
    EXPECT_EQ(WrapAround4Commands[110].Command, 'A');
    EXPECT_EQ(WrapAround8Commands[36].Constant, 40);
    // Row 58 walks 0.22B where its mirror, row 38, walks 0.22B + W.
    EXPECT_EQ(WrapAround8Commands[58].KB, 0.22);
    EXPECT_EQ(WrapAround8Commands[58].KW, 0);
    EXPECT_EQ(WrapAround8Commands[38].KW, 1);
    // The rows that close the eight-panel outline: 42 and 46, 62 and 66 trade their pens, and
    // rows 0 and 1 are W shorter, so that the left edge begins where row 76 ends it.
    for (int row : {42, 62}) EXPECT_EQ(WrapAround8Commands[row].Style, BlankStyle::Move) << row;
    for (int row : {46, 66}) EXPECT_EQ(WrapAround8Commands[row].Style, BlankStyle::Cut) << row;
    EXPECT_EQ(WrapAround8Commands[0].KW, 3.5);
    EXPECT_EQ(WrapAround8Commands[1].KW, -5.5);
    EXPECT_EQ(WrapAround8Commands[76].KW, -4.5);
    const BlankCommand& last = WrapAround8Commands[126];
    EXPECT_EQ(last.KB, 0.11);
    EXPECT_EQ(last.Style, BlankStyle::Thin);
    EXPECT_EQ(WrapAround8Commands[98].KB, 0.311);
}

TEST(WrapAroundProgram, ExtentsAndScalesOfTheWorkedBox) {
    struct Case {
        std::span<const BlankCommand> program;
        double width, height;
    };
    const Case cases[] = {{WrapAround4Commands, 761, 601}, {WrapAround8Commands, 708.825, 566}};
    for (const Case& c : cases) {
        const BlankExtent extent = ProgramExtent(c.program, kWorked);
        EXPECT_DOUBLE_EQ(extent.left, 0);
        EXPECT_DOUBLE_EQ(extent.top, 0);
        EXPECT_NEAR(extent.width, c.width, 0.0005);
        EXPECT_DOUBLE_EQ(extent.height, c.height);
        const auto placement = PlaceProgram(extent, 900, 650);
        ASSERT_TRUE(placement);
        EXPECT_DOUBLE_EQ(placement->scale, 520 / c.height);
        EXPECT_EQ(placement->start, QPointF(45, 58));
    }
}

TEST(WrapAroundProgram, NoPlaceWhereThePictureHasNoRoomOrTheBlankNoSize) {
    const BlankExtent extent = ProgramExtent(WrapAround4Commands, kWorked);
    EXPECT_FALSE(PlaceProgram(extent, 900, 130));  // 100 to 130 pixels high: no room at all
    EXPECT_FALSE(PlaceProgram(extent, 900, 100));
    EXPECT_TRUE(PlaceProgram(extent, 900, 131));
    EXPECT_TRUE(PlaceProgram(extent, 100, 650));
    EXPECT_FALSE(PlaceProgram(BlankExtent{0, 0, 0.5, 300}, 900, 650));

    EXPECT_TRUE(ProgramDrawable(WrapAround4Commands, kWorked));
    for (const BlankSizes& bad : {BlankSizes{0, 200, 100, 3}, BlankSizes{300, -200, 100, 3}, BlankSizes{300, 200, 0, 3},
                                  BlankSizes{1e308, 1e308, 1e308, 3}})
        for (auto program :
             {std::span<const BlankCommand>(WrapAround4Commands), std::span<const BlankCommand>(WrapAround8Commands)})
            EXPECT_FALSE(ProgramDrawable(program, bad)) << bad.L << " " << bad.B;
    EXPECT_TRUE(ProgramDrawable(WrapAround8Commands, BlankSizes{1e9, 1e9, 1e9, 3}));
}

TEST(WrapAroundProgram, CutRowsMakeOneClosedOutlineAndTheMarkingIsNoPartOfIt) {
    struct Case {
        BlankKind kind;
        std::span<const BlankCommand> program;
    };
    const Case cases[] = {{BlankKind::WrapAround4, WrapAround4Commands}, {BlankKind::WrapAround8, WrapAround8Commands}};
    for (const Case& c : cases)
        for (const BlankSizes& sizes : {kWorked, BlankSizes{250, 180, 320, 5}, BlankSizes{123.4, 56.7, 89.1, 2.5}}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 x %3, board %4")
                             .arg(sizes.L)
                             .arg(sizes.B)
                             .arg(sizes.H)
                             .arg(sizes.W)
                             .toStdString());
            const CutContours outline = JoinCutLines(CutSegments(c.program, sizes, MarkingOf(c.kind)));
            EXPECT_TRUE(outline.Clean()) << outline.Faults().toStdString();
            EXPECT_EQ(outline.loops.size(), 1u);
        }
    // The eight-panel outline also closes for a board without thickness.
    EXPECT_TRUE(JoinCutLines(CutSegments(WrapAround8Commands, BlankSizes{300, 200, 100, 0})).Clean());

    // The four-panel marking: the letters "ДН" are drawn with the cutting pen (rows 89 to 104), and
    // cut with the outline they would leave loose ends.
    EXPECT_FALSE(JoinCutLines(CutSegments(WrapAround4Commands, kWorked)).Clean());
    int markingCuts = 0;
    for (int row = WrapAround4Marking.first; row <= WrapAround4Marking.last; ++row)
        if (WrapAround4Commands[row].Style == BlankStyle::Cut) ++markingCuts;
    EXPECT_EQ(markingCuts, 10);
}

TEST(WrapAroundProgram, WalkOnAPictureIsTheWalkInMillimetresScaled) {
    const double scale = 520.0 / 601;
    const QPointF start(45, 58);
    const auto mm = WalkBlankProgram(WrapAround4Commands, kWorked, 1, QPointF(0, 0));
    const auto px = WalkBlankProgram(WrapAround4Commands, kWorked, scale, start);
    ASSERT_EQ(mm.size(), px.size());
    for (size_t i = 0; i < mm.size(); ++i) {
        EXPECT_TRUE(Near(px[i].to, start + scale * mm[i].to)) << i;
        if (mm[i].command == 'D' || mm[i].command == 'F')
            EXPECT_TRUE(Near(px[i].offsetTo, start + scale * mm[i].offsetTo)) << i;
        EXPECT_NEAR(px[i].measured, mm[i].measured, 1e-9) << i;
    }
    // Row 57: the overall length, 48 mm below the blank.
    EXPECT_EQ(mm[57].command, 'D');
    EXPECT_DOUBLE_EQ(mm[57].measured, 660);
    EXPECT_TRUE(Near(mm[57].offsetFrom, QPointF(1, 601)));
    EXPECT_TRUE(Near(mm[57].offsetTo, QPointF(661, 601)));
    // Row 46: a negative offset puts its label on the other side.
    EXPECT_TRUE(mm[46].negativeOffset);
}

TEST(WrapAroundProgram, OverlappingLabelsArePushedApartAlongTheirSide) {
    std::vector<LabelBox> placed;
    const QPoint S(100, 200), V(200, 200);
    const QPointF down(0, 1);
    // Centred 6 below the line, then one label height and 5 further each time.
    const QPoint first = PlaceDimensionLabel(placed, S, V, down, 40, 14);
    EXPECT_EQ(first, QPoint(130, 200 + 13 - 7));
    const QPoint second = PlaceDimensionLabel(placed, S, V, down, 40, 14);
    EXPECT_EQ(second, QPoint(130, 200 + 13 - 7 + 19));
    const QPoint third = PlaceDimensionLabel(placed, S, V, down, 40, 14);
    EXPECT_EQ(third, QPoint(130, 200 + 13 - 7 + 38));
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FALSE(Overlap(placed[0], placed[1]));
    EXPECT_FALSE(Overlap(placed[1], placed[2]));

    // Along x for a vertical dimension, to the left for a negative side.
    std::vector<LabelBox> sideways;
    const QPoint left = PlaceDimensionLabel(sideways, QPoint(300, 100), QPoint(300, 200), QPointF(-1, 0), 40, 14);
    EXPECT_EQ(left, QPoint(280 - 26, 143));
}

TEST(WrapAroundProgram, TwelveTriesAtMostAndTheLastIsTaken) {
    // A box covering everything: no try can clear it.
    std::vector<LabelBox> placed{{-100000, -100000, 100000, 100000}};
    const QPoint at = PlaceDimensionLabel(placed, QPoint(0, 0), QPoint(100, 0), QPointF(0, 1), 30, 10);
    // Try k = 11: round((11·15 + 11)·1) + (0 + 100 − 30) div 2, (0 + 0 − 10) div 2.
    EXPECT_EQ(at, QPoint(35, 11 * 15 + 11 - 5));
    EXPECT_EQ(placed.size(), 2u);
    // Integer division truncates toward zero: (−10) div 2 = −5, (−11) div 2 = −5.
    std::vector<LabelBox> none;
    EXPECT_EQ(PlaceDimensionLabel(none, QPoint(0, 0), QPoint(0, -1), QPointF(1, 0), 10, 10).y(), -5);
}
