// The lattice drawing window: both partition strips with their interlocking slots, and the
// partition counts under them.
#include <QJsonObject>
#include <QLabel>

#include "packing/LatticeDrawing.h"
#include "packing/PackingWindowFixture.h"
#include "packing/PreviewForm.h"
#include "platform/FormatPattern.h"

using namespace rz;
using namespace pixels;

namespace {

const QColor kNavy{0, 0, 128};

// The columns of a strip edge (rows edge - 3 … edge + 3) where the navy outline is cut away,
// as runs [first, last].
QList<QPair<int, int>> GapsInEdge(const QImage& image, int left, int right, int edge) {
    QList<QPair<int, int>> gaps;
    for (int x = left; x <= right; ++x) {
        if (AnyIn(image, QRect(x, edge - 3, 1, 7), kNavy)) continue;
        if (!gaps.isEmpty() && gaps.back().second == x - 1)
            gaps.back().second = x;
        else
            gaps.append({x, x});
    }
    return gaps;
}

QList<int> Centres(const QList<QPair<int, int>>& gaps) {
    QList<int> centres;
    for (const auto& [first, last] : gaps) centres << (first + last) / 2;
    return centres;
}

class LatticeWindowTest : public PackingWindowTest {};

// 300 x 200 x 101 mm in a 900 x 592 drawing: scale min(710 / 300, 347 / 202) = 1.718, strips
// 173.5 pixels high; the longitudinal strip 515 pixels long, bottom at 226, slots 69 deep; the
// transverse strip 344 long, top at 330.5, slots 104 deep; slot half-width 5.
TEST_F(LatticeWindowTest, FourByThreeCellsGiveSlotsAtTheQuartersAndThirds) {
    TPreviewForm window(nullptr, pkLattice, 300, 200, 101, 0, 4, 3);
    EXPECT_EQ(window.windowTitle(), "Чертёж картонной решётки");
    EXPECT_EQ(window.PanelText->text(),
              "Размер решётки: 300.0 × 200.0 × 101.0 мм    Ячейки: 4 × 3\r\n"
              "Продольных перегородок: 2    Поперечных перегородок: 3");
    ShowOffscreen(window);
    const QImage drawing = window.Picture();
    ASSERT_EQ(drawing.size(), QSize(900, 592));

    // Longitudinal strip from x = 55 to 570: cut from below at 184, 313, 441 to y = 157.
    const QList<QPair<int, int>> below = GapsInEdge(drawing, 58, 567, 226);
    ASSERT_EQ(below.size(), 3);
    const QList<int> quarters = Centres(below);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(quarters[i], 55 + 515.0 * (i + 1) / 4, 1.5) << i;
    for (const int x : quarters) {
        EXPECT_TRUE(AnyIn(drawing, QRect(x - 1, 154, 3, 6), kNavy)) << "slot end at " << x;
        EXPECT_FALSE(AnyIn(drawing, QRect(x - 2, 162, 5, 60), kNavy)) << "slot open at " << x;
        EXPECT_TRUE(AnyIn(drawing, QRect(x - 7, 190, 4, 1), kNavy)) << "slot side at " << x;
        EXPECT_TRUE(AnyIn(drawing, QRect(x + 3, 190, 4, 1), kNavy)) << "slot side at " << x;
    }
    // Its top edge is whole.
    EXPECT_TRUE(GapsInEdge(drawing, 58, 567, 52).isEmpty());

    // Transverse strip from x = 55 to 399: cut from above at 170 and 284 down to y = 434.
    const QList<QPair<int, int>> above = GapsInEdge(drawing, 58, 396, 331);
    ASSERT_EQ(above.size(), 2);
    const QList<int> thirds = Centres(above);
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(thirds[j], 55 + 344.0 * (j + 1) / 3, 1.5) << j;
    for (const int x : thirds) {
        EXPECT_TRUE(AnyIn(drawing, QRect(x - 1, 431, 3, 6), kNavy)) << "slot end at " << x;
        EXPECT_FALSE(AnyIn(drawing, QRect(x - 2, 338, 5, 90), kNavy)) << "slot open at " << x;
    }
    EXPECT_TRUE(GapsInEdge(drawing, 58, 396, 504).isEmpty());  // its bottom edge at 330.5 + 173.5
    // The slot depths add up to the strip height: 69 + 104 = 173.5 rounded down.
}

// Made as small as it goes, the window still draws both strips with their slots and shows the
// whole of its panel's text.
TEST_F(LatticeWindowTest, TheSmallestWindowStillDrawsBothStrips) {
    TPreviewForm window(nullptr, pkLattice, 230, 171, 201, 0, 4, 3);
    ShowOffscreen(window);
    window.resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(560, 383));
    const QImage drawing = window.Picture();
    ASSERT_EQ(drawing.height(), 383 - 58);
    // Strips 40 pixels high: the longitudinal one from y = 52, the transverse one from 197.
    EXPECT_TRUE(AnyIn(drawing, QRect(55, 50, 30, 5), kNavy));
    EXPECT_TRUE(AnyIn(drawing, QRect(55, 195, 30, 5), kNavy));
    EXPECT_EQ(GapsInEdge(drawing, 58, 95, 92).size(), 3);   // three slots from below
    EXPECT_EQ(GapsInEdge(drawing, 58, 86, 197).size(), 2);  // two from above
    EXPECT_LE(window.PanelText->sizeHint().width(), window.PanelText->width());
}

TEST_F(LatticeWindowTest, OneByOneCellsNeedNoPartitionsButShowBothStrips) {
    TPreviewForm window(nullptr, pkLattice, 300, 200, 101, 0, 1, 1);
    EXPECT_TRUE(window.PanelText->text().endsWith("Продольных перегородок: 0    Поперечных перегородок: 0"));
    ShowOffscreen(window);
    const QImage drawing = window.Picture();
    EXPECT_TRUE(GapsInEdge(drawing, 58, 567, 226).isEmpty());
    EXPECT_TRUE(GapsInEdge(drawing, 58, 396, 331).isEmpty());
    EXPECT_TRUE(AnyIn(drawing, Around(570, 140), kNavy));  // right end of the longitudinal strip
    EXPECT_TRUE(AnyIn(drawing, Around(399, 420), kNavy));  // right end of the transverse strip
}

TEST_F(LatticeWindowTest, ZeroOrNegativeSizeLeavesTheDrawingBlankButShowsTheSizes) {
    struct Sizes {
        double l, b, h;
    };
    for (const Sizes& s : {Sizes{0, 200, 101}, Sizes{300, -5, 101}, Sizes{300, 200, 0}}) {
        TPreviewForm window(nullptr, pkLattice, s.l, s.b, s.h, 0, 4, 3);
        ShowOffscreen(window);
        EXPECT_TRUE(AllWhite(window.Picture())) << s.l << " " << s.b << " " << s.h;
        EXPECT_TRUE(window.PanelText->text().startsWith(
            FormatPattern("Размер решётки: %.1f × %.1f × %.1f мм", {s.l, s.b, s.h})));
    }
}

TEST_F(LatticeWindowTest, NegativeCellCountsCountNoPartitions) {
    const LatticeSizes lattice{300, 200, 101, -2, 0};
    EXPECT_EQ(LongitudinalPartitions(lattice), 0);
    EXPECT_EQ(TransversePartitions(lattice), 0);
    QImage drawing(900, 592, QImage::Format_RGB888);
    DrawLattice(drawing, lattice);
    EXPECT_TRUE(GapsInEdge(drawing, 58, 567, 226).isEmpty());
}

TEST_F(LatticeWindowTest, ABoxPreviewDrawsNothing) {
    TPreviewForm window(nullptr, pkBox, 300, 200, 101, 3, 4, 3);
    ShowOffscreen(window);
    EXPECT_TRUE(AllWhite(window.Picture()));
}

TEST_F(LatticeWindowTest, DescribesItselfForTheBatchCommand) {
    TPreviewForm window(nullptr, pkLattice, 230, 171, 201, 0, 4, 3);
    const QJsonObject described = window.Inspect();
    EXPECT_EQ(described["class"].toString(), "TPreviewForm");
    EXPECT_EQ(described["texts"].toObject()["PanelText"].toString(), window.PanelText->text());
    const QJsonObject values = described["values"].toObject();
    EXPECT_EQ(values["FL"].toDouble(), 230);
    EXPECT_EQ(values["FB"].toDouble(), 171);
    EXPECT_EQ(values["FH"].toDouble(), 201);
    EXPECT_EQ(values["FN"].toInt(), 4);
    EXPECT_EQ(values["FM"].toInt(), 3);
}

}  // namespace
