#pragma once
// Box dimensions pasted as text: "length x width x height" with any separator between the
// numbers (Cyrillic х, ×, *, spaces, units). "." is the only decimal separator, so a comma
// ends a number.
#include <QString>
#include <array>

namespace rz {

struct LeadingNumber {
    double value = 0;  // 0 when no digit was read
    int stop = 0;      // 1-based position of the first character that does not fit; 0 when all of it was read
};

// Reads spaces, an optional sign, digits, optionally "." and digits, optionally "E"/"e" with an
// optional sign and digits, from the start of the text.
LeadingNumber ReadLeadingNumber(const QString& text);

// The rest of the text from the first digit at or after the 1-based position (0 counts as 1);
// when no digit follows, the text's last character.
QString AdvanceToDigit(const QString& text, int stop);

// Length, width and height from the text; a missing number repeats the last text, so one
// number fills all three.
std::array<double, 3> ParseBoxDimensionsText(const QString& text);

}  // namespace rz
