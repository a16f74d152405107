// The palletizer's summary and the formats its texts are built with.
#include <gtest/gtest.h>

#include <limits>

#include "packing/PalletizerTexts.h"
#include "platform/NumberFormat.h"

using namespace rz;

TEST(PalletizerTexts, FormatTakesCountsAndMeasuresInOrder) {
    EXPECT_EQ(FormatText("В слое: %d ящиков", {10}), "В слое: 10 ящиков");
    EXPECT_EQ(FormatText("%.1f × %.1f мм, %d", {1200.0, 999.95, 7}), "1200.0 × 1000.0 мм, 7");
    EXPECT_EQ(FormatText("%.1f", {0.25}), "0.2");  // half to even, as printf rounds the binary value
    EXPECT_EQ(FormatText("100%% %d", {3}), "100% 3");
    // A translation asking for more values than there are keeps the rest as written.
    EXPECT_EQ(FormatText("%d; %d; %.1f", {4}), "4; %d; %.1f");
    EXPECT_EQ(FormatText("%s %d", {5}), "%s 5");
    // Measures too large for any fixed format are never shown as "inf".
    EXPECT_EQ(FormatText("%.1f", {std::numeric_limits<double>::infinity()}), "INF");

    EXPECT_EQ(FormatText("%.1f", {2.5}), "2.5");
}

TEST(PalletizerTexts, SummaryIsThreeLinesWithDecimalPoints) {
    const QString text = PalletizerSummaryText({1200, 1000, 1600, 394, 294, 294, 400, 300, 300, 3, 520.5, 10, 4, 40});
    EXPECT_EQ(text,
              "Поддон: 1200.0 × 1000.0 мм; предельная высота укладки: 1600.0 мм\r\n"
              "Ящик: внутренний 394.0 × 294.0 × 294.0 мм; наружный 400.0 × 300.0 × 300.0 мм\r\n"
              "Картон: толщина 3.0 мм, плотность 520.5 г/м². В слое: 10; слоёв: 4; всего: 40 ящиков.");
}
