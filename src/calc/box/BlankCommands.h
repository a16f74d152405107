#pragma once
// The two wrap-around blanks as programs of drawing steps: each step walks a length made of the
// box sizes in one direction, drawing a cut, crease or thin line or only moving, or it marks the
// step just walked with a dimension, a flap outline or a half circle.
#include <array>

namespace rz {

// The pen of a line step.
namespace BlankStyle {
constexpr int Cut = 0;
constexpr int Crease = 1;
constexpr int Thin = 3;
constexpr int Move = 5;   // moves without drawing
constexpr int None = -1;  // steps other than lines have no style
}  // namespace BlankStyle

struct BlankCommand {
    char Command;  // 'L' line or move, 'D' dimension, 'F' flap outline, 'A' half circle
    // Length = KL·L + KB·B + KH·H + KW·W + Constant, mm; for 'D' and 'F' the Constant is the
    // offset of the dimension or flap from the step, mm.
    double KL, KB, KH, KW;
    double Constant;
    int Style;       // BlankStyle, for 'L'
    double Heading;  // degrees: 180 right, 270 down, 90 up, 0 and 360 left (on the picture)
};

// "Репераунд 4 гр." and "Репераунд 8 гр.".
extern const std::array<BlankCommand, 111> WrapAround4Commands;
extern const std::array<BlankCommand, 127> WrapAround8Commands;

// A run of program rows, first to last inclusive.
struct BlankRows {
    int first, last;
    bool Holds(int row) const { return row >= first && row <= last; }
};
// The rows that draw the marking printed on each blank: drawn with the pens their rows name, but no
// part of the outline, so that a cutting table never cuts them.
extern const BlankRows WrapAround4Marking;
extern const BlankRows WrapAround8Marking;

}  // namespace rz
