#pragma once
// Floating-point operations that raise the fault a calculation must stop on,
// at the point where it happens, so values written before the fault stay.
#include <cmath>

#include "platform/Errors.h"

namespace rz {

inline double Div(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) throw EInvalidOp();
        throw EZeroDivide();
    }
    const double r = a / b;
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) throw EOverflow();
    return r;
}

inline double Sqrt(double x) {
    if (std::isnan(x) || x < 0.0) throw EInvalidOp();
    return std::sqrt(x);
}

inline double ArcSin(double x) {
    if (std::isnan(x) || x < -1.0 || x > 1.0) throw EInvalidOp();
    return std::asin(x);
}

inline double Ln(double x) {
    if (std::isnan(x) || x < 0.0) throw EInvalidOp();
    if (x == 0.0) throw EZeroDivide();
    return std::log(x);
}

// Raises the fault of a result that came out undefined (inf - inf, 0 * inf) or too large, at the
// point where the result is formed, as a floating-point unit that traps would.
inline double Checked(double x) {
    if (std::isnan(x)) throw EInvalidOp();
    if (std::isinf(x)) throw EOverflow();
    return x;
}

}  // namespace rz
