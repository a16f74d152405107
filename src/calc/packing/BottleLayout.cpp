/*
 * Counts upright bottles on a grid of diameter-wide cells per tier and whole tiers by height. It
 * then derives the floor and volume efficiencies from those counts, throwing EInvalidOp wherever a
 * count or ratio is not representable.
 */
#include "packing/BottleLayout.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/CheckedMath.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

// Whole items of `size` in `room`, 0 when negative.
int Fitting(double room, double size) {
    const double count = std::floor(Div(room, size));
    if (count <= 0) return 0;
    if (count > std::numeric_limits<int>::max()) throw EInvalidOp();
    return static_cast<int>(count);
}

double Finite(double x) {
    if (!std::isfinite(x)) throw EInvalidOp();
    return x;
}

}  // namespace

BottleLayout ComputeBottleLayout(const BottleLayoutInput& in) {
    BottleLayout out;
    out.columns = Fitting(in.boxLength, in.bottleDiameter);
    out.rows = Fitting(in.boxWidth, in.bottleDiameter);
    out.layers = Fitting(in.boxHeight, in.bottleHeight);
    out.perTier = static_cast<std::int64_t>(out.columns) * out.rows;
    // An overflowing int64 product throws instead of wrapping.
    if (__builtin_mul_overflow(out.perTier, static_cast<std::int64_t>(out.layers), &out.total)) throw EInvalidOp();

    const double d = in.bottleDiameter;
    // Example: a 300 × 200 box and 100 mm bottles give 3 × 2 = 6 per tier, and 6 × 7853.98 / 60000
    // × 100 ≈ 78.54%.
    if (in.boxLength > 0 && in.boxWidth > 0 && out.perTier > 0)
        out.areaEfficiency = Finite(static_cast<double>(out.perTier) * 100 * std::numbers::pi * d * d / 4 /
                                    (in.boxLength * in.boxWidth));
    if (in.boxHeight > 0 && out.layers > 0)
        out.volumeEfficiency = Finite(out.layers * out.areaEfficiency * in.bottleHeight / in.boxHeight);
    out.remainingHeight = Finite(in.boxHeight - out.layers * in.bottleHeight);
    return out;
}

std::optional<double> ParsePositiveSize(const QString& text) {
    QString number = text.trimmed();
    // Both marks become the locale's separator, so 1,5 and 1.5 read alike.
    number.replace(QLatin1Char(','), DecimalSeparator());
    number.replace(QLatin1Char('.'), DecimalSeparator());
    double value = 0;
    if (!TryStrToFloat(number, value) || value <= 0) return std::nullopt;
    return value;
}

}  // namespace rz
