#pragma once
// Floating-point operations that raise the fault a calculation must stop on,
// at the point where it happens, so values written before the fault stay.
#include <cmath>

#include "platform/Errors.h"

namespace rz {

// The faults out of line, so that the checks stay small enough to inline in the hot loops.
[[noreturn, gnu::cold]] inline void RaiseDivisionByZero(double a) {
    if (a == 0.0 || std::isnan(a)) throw EInvalidOp();
    throw EZeroDivide();
}
[[gnu::cold]] inline void CheckUnusualQuotient(double a, double b, double r) {
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) throw EOverflow();
}

inline double Div(double a, double b) {
    if (b == 0.0) [[unlikely]]
        RaiseDivisionByZero(a);
    const double r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
        CheckUnusualQuotient(a, b, r);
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
