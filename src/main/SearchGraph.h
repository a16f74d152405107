#pragma once
// The search's cost graph on Image4: the criterion over the scanned diameters, the best and the
// entered design's criterion as green lines, the axes' labels. Drawn step by step while the search
// runs, and drawn again whole at a new picture size.
#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "bottle/OptimalDiameterSearch.h"
#include "platform/Canvas.h"

namespace rz {

class SearchGraph {
public:
    explicit SearchGraph(QImage& picture);

    void Clear();
    // The vertical scale; a scan whose criteria do not vary has none (division by zero).
    void SetScale(const DiameterSearchResult& r);
    void DrawReferenceLines(const DiameterSearchResult& r);
    // `progress` is told each factor as its point is drawn.
    void DrawCurve(const DiameterSearchResult& r, const std::function<void(double x)>& progress = {});
    // The whole graph of a finished scan.
    void DrawAll(const DiameterSearchResult& r);
    // What the graph shows once the search reached `step` (the window draws as the steps come, and
    // so does every caller that must give the window's picture): cleared, scaled, the reference
    // lines, the curve. Other steps draw nothing.
    void DrawStep(CalculationStep step, const DiameterSearchResult& r,
                  const std::function<void(double x)>& progress = {});

private:
    int Row(const DiameterSearchResult& r, double c) const;
    int Column(const DiameterSearchResult& r, double x) const;
    QRect TextRect(int x, int y, const QString& text);
    // Where the entered design's label covers no other text: above its line, else below it, else
    // further right; the first place when every place is taken.
    QPoint EnteredLabelPlace(const DiameterSearchResult& r, const QString& text, const QRect& bestLabel);
    // The axes' labels the curve will draw, as rectangles.
    std::vector<QRect> CurveLabelRects(const DiameterSearchResult& r);

    Canvas canvas_;
    int w_ = 0, h_ = 0;
    double scale_ = 0;
};

}  // namespace rz
