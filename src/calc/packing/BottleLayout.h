#pragma once
// Bottles standing upright in a box: how many fit in a tier (columns along the box length, rows
// along its width), how many tiers fit in its height, and how well the floor and the volume are
// used. Sizes in millimetres, efficiencies in percent.
#include <QString>
#include <cstdint>
#include <optional>

namespace rz {

struct BottleLayoutInput {
    double boxLength = 0, boxWidth = 0, boxHeight = 0;
    double bottleDiameter = 0, bottleHeight = 0;
};

struct BottleLayout {
    int columns = 0, rows = 0, layers = 0;
    std::int64_t perTier = 0, total = 0;
    double areaEfficiency = 0, volumeEfficiency = 0;
    double remainingHeight = 0;
};

// Counts are whole bottles (floor, never below 0). Raises EInvalidOp when a count or an
// efficiency cannot be represented (absurd sizes), so nothing infinite is ever shown.
BottleLayout ComputeBottleLayout(const BottleLayoutInput& in);

// A shown size read back: blanks trimmed, "," and "." both taken as the decimal separator.
// Empty when the text is not a number or the number is 0 or less.
std::optional<double> ParsePositiveSize(const QString& text);

}  // namespace rz
