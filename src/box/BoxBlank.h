#pragma once
// What a box blank drawing is made from: the box's inner size, the board, the glue flap of the
// slotted box and the box type; which blank a type draws and whether the sizes make one at all.
#include <QString>
#include <span>

#include "box/BlankCommands.h"
#include "box/BlankProgram.h"
#include "box/BlankShapes.h"

namespace rz {

struct BoxBlankValues {
    double L = 0, B = 0, H = 0, W = 0;  // inner length, width, height and board thickness, mm
    double Glue = 45;                   // glue flap of the slotted box, mm
    int BoxType = 0;                    // 0 "0201", 1 "Репераунд 4 гр.", 2 "Репераунд 8 гр."

    BlankSizes Sizes() const { return {L, B, H, W}; }
};

// Types 1 and 2 are the wrap-arounds; every other value is the slotted box 0201.
BlankKind KindOf(int boxType);
std::span<const BlankCommand> ProgramOf(BlankKind kind);
// The rows of the program that draw the blank's marking.
BlankRows MarkingOf(BlankKind kind);
// The name a wrap-around drawing carries in its title, in the interface language.
QString WrapAroundName(BlankKind kind);

// True when the sizes give a blank, whatever the picture: the outline of a 0201 blank or the
// extent of a wrap-around program. A picture may still be too small to hold it.
bool BlankDrawable(const BoxBlankValues& values);

}  // namespace rz
