// The report pages as pictures: white A4, each line's text at its y, the graph in its rectangle.
#include <gtest/gtest.h>

#include "reports/CalculationReportPage.h"
#include "reports/ReportFixture.h"

using namespace rz;
using namespace rz::test;

namespace {

const QDateTime kCreated(QDate(2024, 1, 31), QTime(15, 45, 2));

// Counts the pixels where IsInk holds, with both ends of each range inclusive because QRect's
// bottom() and right() are the last row and column, so QRect(kReportLeft, 100, 300, 18) covers
// rows 100 to 117.
int InkCount(const QImage& page, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += IsInk(page.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST(CalculationReportPage, IsAWhite24BitA4PictureWithEveryLineAtItsY) {
    // Both report variants must pass the same page checks, and SCOPED_TRACE names the variant in
    // any failure.
    for (const bool optimization : {false, true}) {
        SCOPED_TRACE(optimization ? "optimisation" : "criterion");
        const auto lines = CalculationReportLines(FilledWindow(), optimization, kCreated);
        const QImage page = DrawReportPage(lines);
        // A4 in points is 595 by 842, so each point of the layout is one pixel.
        EXPECT_EQ(page.size(), QSize(595, 842));
        EXPECT_EQ(page.depth(), 24);
        EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(594, 841), qRgb(255, 255, 255));
        ExpectLinesStandAtTheirY(page, lines);
        // Nothing left of the margin, nothing above the title, nothing below the last line.
        EXPECT_TRUE(InkRows(page, 0, 842, 0, kReportLeft - 2).empty());
        // Rows 0 to 31 hold nothing, so the title's ink starts at row 32 or lower.
        EXPECT_TRUE(InkRows(page, 0, 32, 0, 595).empty());
        EXPECT_TRUE(InkRows(page, lines.back().y + 18, 842, 0, 595).empty());
    }
}

TEST(CalculationReportPage, BoldLinesAreDrawnBold) {
    // The two pages differ only in the bold flag, so any extra ink in the line's box comes from
    // the weight.
    const QImage regular = DrawReportPage({{100, 10, false, "Итоговая стоимость"}});
    const QImage bold = DrawReportPage({{100, 10, true, "Итоговая стоимость"}});
    const QRect line(kReportLeft, 100, 300, 18);
    // Integer arithmetic: with 400 regular pixels the bold line needs more than 500.
    EXPECT_GT(InkCount(bold, line), InkCount(regular, line) * 5 / 4);
}

TEST(CalculationReportPage, TheGraphPageStretchesTheGraphIntoItsRectangle) {
    // 521 by 477 is slightly smaller than the 523 by 479 target rectangle, so filling every corner
    // pixel proves the graph is scaled up in both directions.
    QImage graph(521, 477, QImage::Format_RGB888);
    graph.fill(QColor(0, 0, 255));
    const QImage page = DrawGraphPage("60.12", "0.4321", graph);
    ASSERT_EQ(page.size(), QSize(595, 842));
    // The expected lines come from the same two value strings, so the texts and the graph are
    // checked on one page.
    ExpectLinesStandAtTheirY(page, GraphPageLines("60.12", "0.4321"));

    // Inside (36, 112)-(559, 591) the graph, outside it the white page.
    const auto isBlue = [&](int x, int y) { return page.pixel(x, y) == qRgb(0, 0, 255); };
    const auto isWhite = [&](int x, int y) { return page.pixel(x, y) == qRgb(255, 255, 255); };
    // Columns 558 and row 590 are the last pixels inside the exclusive corner (559, 591).
    for (const QPoint corner : {QPoint(36, 112), QPoint(558, 112), QPoint(36, 590), QPoint(558, 590)})
        EXPECT_TRUE(isBlue(corner.x(), corner.y())) << corner.x() << "," << corner.y();
    // Each point lies one pixel beyond one edge of the rectangle.
    for (const QPoint outside : {QPoint(35, 300), QPoint(559, 300), QPoint(300, 111), QPoint(300, 591)})
        EXPECT_TRUE(isWhite(outside.x(), outside.y())) << outside.x() << "," << outside.y();
}

TEST(CalculationReportPage, ATallGraphIsCentredAtItsOwnWidth) {
    // A 1:3 graph scaled to 690 rows (112 to 801) keeps 230 columns, and 297.5 minus 115 puts its
    // left edge at 182, the page's middle being 595 / 2.
    QImage graph(300, 900, QImage::Format_RGB888);
    graph.fill(QColor(255, 0, 0));
    const QImage page = DrawGraphPage("", "", graph);
    EXPECT_EQ(page.pixel(182, 112), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(411, 801), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(181, 400), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(412, 400), qRgb(255, 255, 255));
    // Column 300 is inside the graph's width, so white at row 802 shows the graph's last row is
    // 801.
    EXPECT_EQ(page.pixel(300, 802), qRgb(255, 255, 255));
}

}  // namespace
