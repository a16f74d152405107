// The main window keeps its fitted size, except maximised: then the page control and the graph
// take the room and the results panel keeps to the right edge.
#include <QApplication>
#include <QFontMetrics>
#include <QTabWidget>

#include "main/BottleWindowFixture.h"
#include "platform/ImageView.h"

using namespace rz;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST_F(BottleWindowTest, MaximisedTheTabsGrowAndRestoredEverythingIsBackInPlace) {
    window->show();
    Settle();
    const QSize fitted = window->size();
    const QRect pageControl = window->PageControl1->geometry();
    const QPoint total = window->Label68->pos();
    const QPoint variant = window->Image3->pos();
    window->Button6Click();  // a graph to keep across the new sizes
    ASSERT_EQ(window->minimumSize(), fitted);
    EXPECT_GT(window->maximumSize().width(), fitted.width());  // the maximise button stays enabled

    window->showMaximized();
    Settle();
    ASSERT_TRUE(window->isMaximized());
    // The offscreen screen is 800 pixels wide: maximised, the window grows in height only there.
    const int dx = std::max(0, window->width() - fitted.width());
    const int dy = window->height() - 519;  // beyond the designed client height
    ASSERT_GT(window->height(), fitted.height());
    EXPECT_EQ(window->PageControl1->size(), pageControl.size() + QSize(dx, dy));
    EXPECT_EQ(window->Label68->pos(), total + QPoint(dx, 0));
    EXPECT_EQ(window->Image3->pos(), variant + QPoint(dx, dy));  // the variant keeps to the bottom-right
    window->PageControl1->setCurrentIndex(4);
    Settle();
    EXPECT_GT(window->Image4->picture().height(), 478);
    // The last search's graph is drawn again at the new size, not wiped.
    const QImage& graph = window->Image4->picture();
    bool blue = false;
    for (int x = 0; x < graph.width() && !blue; ++x)
        for (int y = 0; y < graph.height() && !blue; ++y) blue = graph.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);

    window->showNormal();
    Settle();
    EXPECT_EQ(window->size(), fitted);
    EXPECT_EQ(window->PageControl1->geometry(), pageControl);
    EXPECT_EQ(window->Label68->pos(), total);
    EXPECT_EQ(window->Image3->pos(), variant);

    // Dragging the border changes nothing.
    window->resize(fitted + QSize(120, 80));
    Settle();
    EXPECT_EQ(window->size(), fitted);
}

TEST_F(BottleWindowTest, TheSearchResultsHaveRoomForTheirLongestTexts) {
    // After a failed search the first place shows a large bold sentinel cost.
    window->Label81->setText(QStringLiteral("1000000 у.е."));
    EXPECT_LE(QFontMetrics(window->Label81->font()).horizontalAdvance(window->Label81->text()),
              window->Label81->width());
}
