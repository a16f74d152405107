#include <gtest/gtest.h>

#include <QImage>

#include "main/SearchGraph.h"
#include "platform/Canvas.h"

using namespace rz;

namespace {

// A scan whose entered design lies below its best point: the entered design's line runs along
// the bottom, where the diameters are labelled.
DiameterSearchResult EnteredBelowTheScan() {
    DiameterSearchResult r;
    r.lo = 0.86, r.hi = 1.12, r.dmax = 58;
    for (int i = 0; i < 100; ++i) {
        const double x = r.lo + i * (r.hi - r.lo) / 100;
        r.factors.push_back(x);
        r.criteria.push_back(5.6 + (x - 1) * (x - 1) * 10);
    }
    r.minima.Best1 = 5.6, r.minima.X1 = 1;
    r.cmax = 5.6 + 0.14 * 0.14 * 10;
    r.enteredCriterion = 5.595;
    r.firstCriterion = r.criteria.front();
    return r;
}

// Green pixels, also the blended ones at the edges of the letters.
int GreenPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 120 && c.red() < c.green() - 60 && c.blue() < c.green() - 60) ++count;
        }
    return count;
}

}  // namespace

TEST(SearchGraph, TheEnteredDesignsLabelCoversNoAxisLabel) {
    QImage picture(520, 480, QImage::Format_RGB888);
    const DiameterSearchResult r = EnteredBelowTheScan();
    SearchGraph(picture).DrawAll(r);
    // Where the diameters are written, at the bottom, nothing is green but the entered design's line.
    const int line = 480 - 20 + 11;
    EXPECT_EQ(GreenPixels(picture, QRect(1, 480 - 16, 518, line - (480 - 16))), 0);
    EXPECT_EQ(GreenPixels(picture, QRect(1, line + 1, 518, 480 - 2 - line)), 0);
    // The label is drawn elsewhere, above: green beside the best's line and its label.
    const int bestLabelOnly = GreenPixels(picture, QRect(30, 480 - 35, 40, 14));
    EXPECT_GT(GreenPixels(picture, QRect(1, 1, 518, 480 - 21)) - bestLabelOnly, 20);
}
