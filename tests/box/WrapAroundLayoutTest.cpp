// A wrap-around program laid out on the picture: title, pens of its lines, dimension labels that
// keep clear of each other, flap outlines and half circles.
#include <gtest/gtest.h>

#include <algorithm>

#include "box/BoxBlank.h"
#include "box/WrapAroundLayout.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

const BlankSizes kWorked{300, 200, 100, 3};
constexpr int kLabelWidth = 40, kLabelHeight = 14;

BlankDrawing LaidOut(BlankKind kind, const BlankSizes& sizes = kWorked) {
    const auto placement = PlaceProgram(ProgramExtent(ProgramOf(kind), sizes), 900, 650);
    EXPECT_TRUE(placement);
    return LayOutWrapAround(kind, sizes, *placement, [](const QString&) { return QSize(kLabelWidth, kLabelHeight); });
}

template <class Shape>
std::vector<Shape> All(const BlankDrawing& drawing) {
    std::vector<Shape> found;
    for (const BlankShape& shape : drawing.shapes)
        if (const auto* s = std::get_if<Shape>(&shape)) found.push_back(*s);
    return found;
}

LabelBox BoxOf(const BlankLabel& label) {
    const int x = static_cast<int>(label.topLeft.x()), y = static_cast<int>(label.topLeft.y());
    return {x - 3, y - 2, x + kLabelWidth + 3, y + kLabelHeight + 2};
}

}  // namespace

TEST(WrapAroundLayout, TitleFirstThenTheProgramsShapes) {
    const BlankDrawing drawing = LaidOut(BlankKind::WrapAround4);
    const auto labels = All<BlankLabel>(drawing);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].text, "Репераунд 4 гр. — развёртка 300.0 × 200.0 × 100.0 мм; картон 3.0 мм");
    EXPECT_EQ(labels[0].topLeft, QPointF(18, 16));
    EXPECT_TRUE(labels[0].bold);
    EXPECT_FALSE(labels[0].opaque);
    EXPECT_EQ(labels.size(), 1u + 12);  // the title and one value per dimension
    EXPECT_TRUE(std::all_of(labels.begin() + 1, labels.end(), [](const BlankLabel& l) { return l.opaque; }));

    const auto lines = All<BlankLine>(drawing);
    auto count = [&](BlankStroke stroke) {
        return std::count_if(lines.begin(), lines.end(), [&](const BlankLine& l) { return l.stroke == stroke; });
    };
    EXPECT_EQ(count(BlankStroke::Cut), 39 + 3);  // cut steps and the glue flap's outline
    EXPECT_EQ(count(BlankStroke::Crease), 6);
    EXPECT_EQ(count(BlankStroke::Thin), 7);
    EXPECT_EQ(count(BlankStroke::Dimension), 2 * 12);
    EXPECT_EQ(All<BlankArrow>(drawing).size(), 12u);

    // The two half circles of the sign are drawn with the thin pen the moves before them left.
    const auto arcs = All<BlankArc>(drawing);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].stroke, BlankStroke::Thin);
    EXPECT_LT(arcs[0].from.x(), arcs[0].to.x());  // to the right: the lower half
    EXPECT_GT(arcs[1].from.x(), arcs[1].to.x());  // back to the left: the upper half
}

TEST(WrapAroundLayout, DimensionEndsAndFlapCornersStandOnWholePixels) {
    const BlankDrawing drawing = LaidOut(BlankKind::WrapAround8);
    for (const BlankArrow& arrow : All<BlankArrow>(drawing))
        for (QPointF p : {arrow.from, arrow.to}) {
            EXPECT_EQ(p.x(), std::round(p.x()));
            EXPECT_EQ(p.y(), std::round(p.y()));
        }
    // The overall length of row 89: 40 mm under the blank, so s·40 below the walked line.
    const double scale = 520.0 / 566;
    const auto arrows = All<BlankArrow>(drawing);
    const auto overall = std::find_if(arrows.begin(), arrows.end(), [&](const BlankArrow& a) {
        return std::abs(a.from.y() - std::round(58 + 566 * scale)) <= 0.5;
    });
    EXPECT_NE(overall, arrows.end());
}

TEST(WrapAroundLayout, LabelsThatWouldOverlapArePushedApart) {
    const BlankDrawing drawing = LaidOut(BlankKind::WrapAround8);
    const auto labels = All<BlankLabel>(drawing);
    // Row 99 (351.2 mm, down the first panel) would sit on the label of row 78 (203.0 mm): it
    // moves to the left until it is clear.
    const auto pushed =
        std::find_if(labels.begin(), labels.end(), [](const BlankLabel& l) { return l.text == "351.2"; });
    ASSERT_NE(pushed, labels.end());
    const double lineX = std::round(45 + 146.6 * 520.0 / 566);
    EXPECT_LT(pushed->topLeft.x() + kLabelWidth, lineX - 6 - kLabelWidth);
    for (size_t i = 1; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(BoxOf(labels[i]), BoxOf(labels[j])))
                << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
}

TEST(WrapAroundLayout, ExactEndsForADrawingTakenBackToMillimetres) {
    const auto placement = PlaceProgram(ProgramExtent(WrapAround4Commands, kWorked), 900, 650);
    const BlankDrawing exact = LayOutWrapAround(
        BlankKind::WrapAround4, kWorked, *placement, [](const QString&) { return QSize(40, 14); }, false);
    // The glue flap: 50 mm to the right of the edge it folds on, at 611 mm.
    const auto lines = All<BlankLine>(exact);
    const auto flap = std::find_if(lines.begin(), lines.end(), [&](const BlankLine& l) {
        return l.stroke == BlankStroke::Cut && std::abs(l.from.x() - l.to.x()) < 1e-9 &&
               std::abs(l.from.x() - (45 + 661 * placement->scale)) < 1e-9;
    });
    EXPECT_NE(flap, lines.end());
}
