#pragma once
// The types the counts of boxes are shown and used in, and the error that stops a calculation whose
// count does not fit its type: a pallet size typed with two zeros too many must not give a wrapped or
// clipped number. The texts are the source language's; a window shows them through its language
// (the pattern of the error, then its numbers).
#include <QString>
#include <cstdint>
#include <limits>

#include "platform/Errors.h"

namespace rz {

// Boxes on one pallet in the cost (16-bit unsigned).
constexpr std::int64_t kMaxBoxesPerPallet = std::numeric_limits<std::uint16_t>::max();
// Boxes in one layer of the palletizer and of the densest layer (16-bit unsigned).
constexpr std::int64_t kMaxBoxesPerLayer = std::numeric_limits<std::uint16_t>::max();
// The palletizer's layers and boxes on the pallet (its integer fields).
constexpr std::int64_t kMaxPalletizerCount = std::numeric_limits<int>::max();

class EBoxCountOutOfRange : public AppError {
public:
    enum class Count {
        BoxesOnPallet,  // more than the limit
        BoxesInLayer,   // more than the limit
        Layers,         // more than the limit
        NegativeBoxes,  // below zero: the stack height is below the pallet by a layer or more
    };
    EBoxCountOutOfRange(Count count, std::int64_t value, std::int64_t limit);

    // The source text with %1 for the count and %2 for the limit.
    static QString Pattern(Count count);
    // The message from a pattern in the interface's language.
    QString TextFrom(const QString& pattern) const;

    Count count() const { return count_; }
    std::int64_t value() const { return value_; }

private:
    Count count_;
    std::int64_t value_;
    std::int64_t limit_;
};

// The count of boxes on a pallet as the cost keeps it; raises EBoxCountOutOfRange when it is not
// from 0 to kMaxBoxesPerPallet.
std::uint16_t BoxesPerPalletOf(std::int64_t count);
// Raises EBoxCountOutOfRange when the count is above the limit.
void CheckCountAtMost(EBoxCountOutOfRange::Count count, std::int64_t value, std::int64_t limit);

}  // namespace rz
