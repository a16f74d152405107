#pragma once
// Ranking of the three best local minima of a criterion scanned over a factor range, and the
// scan's sample points.
#include <vector>

namespace rz {

struct LocalMinima {
    double Best1 = 1000000, Best2 = 1000000, Best3 = 1000000;
    double X1 = 10000, X2 = 0, X3 = 0;

    // Takes the criterion c at factor x; radius separates the minima (in units of x).
    void Offer(double x, double c, double radius);
};

// The factors of one pass: lo, lo + step, ... (accumulated), at most 100 of them, all below hi.
std::vector<double> ScanFactors(double lo, double hi);

// Precision of the graph's factor labels by the width of the picture: 10, 100 or 1000.
int LabelPrecision(int widthPx);

}  // namespace rz
