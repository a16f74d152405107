#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>

#include "main/FitMainWindow.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {
// A window whose last control ends at `contentBottom`.
struct Window {
    QWidget widget;
    explicit Window(int height, int contentBottom) {
        widget.resize(802, height);
        auto* label = new QLabel(QStringLiteral("x"), &widget);
        label->setGeometry(10, contentBottom - 20, 100, 20);
    }
};
}  // namespace

TEST(FitMainWindow, GrowsToTheMinimumOrTheContentWithinTheWorkArea) {
    struct Case {
        int dpi, height, contentBottom, workArea, expected;
    } cases[] = {
        {96, 400, 400, 1040, 521},   // content ends at 400: the minimum wins
        {120, 400, 400, 1040, 651},  // 521 x 120 / 96
        {96, 400, 600, 1040, 608},   // content + 8
        {96, 700, 400, 1040, 700},   // never shrinks
        {96, 400, 900, 500, 500},    // only what the work area holds; scroll bars give the rest
    };
    for (const Case& c : cases) {
        test::FakeServices fake;
        fake.dpi = c.dpi;
        fake.workArea = QRect(0, 0, 1280, c.workArea);
        Window w(c.height, c.contentBottom);
        FitMainWindow(&w.widget);
        EXPECT_EQ(w.widget.height(), c.expected) << c.dpi << " " << c.height << " " << c.contentBottom;
        EXPECT_EQ(w.widget.windowTitle(), "Rurozorer");
    }
}
