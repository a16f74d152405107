#include "bottle/DiameterSearch.h"

#include <cmath>

namespace rz {

void LocalMinima::Offer(double x, double c, double radius) {
    if (!(c <= Best1 || c <= Best2 || c <= Best3)) return;
    if (c <= Best1) {
        // A new best: the old best moves down when it is far enough from the second.
        if (radius <= std::fabs(X1 - X2)) {
            if (radius <= std::fabs(X2 - X3)) {
                Best3 = Best2;
                X3 = X2;
            }
            Best2 = Best1;
            X2 = X1;
        }
        Best1 = c;
        X1 = x;
    } else if (c <= Best2 && radius <= std::fabs(x - X1)) {
        if (radius <= std::fabs(X2 - X3)) {
            Best3 = Best2;
            X3 = X2;
        }
        Best2 = c;
        X2 = x;
    } else if (c <= Best3 && radius <= std::fabs(x - X2) && radius <= std::fabs(x - X1)) {
        Best3 = c;
        X3 = x;
    }
}

std::vector<double> ScanFactors(double lo, double hi) {
    std::vector<double> factors;
    const double step = (hi - lo) / 100;
    // Exactly the hundred points below hi: accumulated rounding must not add a 101st.
    double x = lo;
    for (int i = 0; i < 100 && x < hi; ++i, x += step) factors.push_back(x);
    return factors;
}

int LabelPrecision(int widthPx) { return widthPx <= 399 ? 10 : (widthPx <= 699 ? 100 : 1000); }

}  // namespace rz
