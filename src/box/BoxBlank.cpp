/*
 * Maps the stored box type number to a blank kind, and maps the kind to its drawing program, its
 * marking rows and the name in its title. BlankDrawable checks the kind first: a slotted 0201
 * blank is checked by its outline with the glue flap, and a wrap-around by the extent of its
 * command program.
 */
#include "box/BoxBlank.h"

#include "box/Blank0201.h"
#include "platform/Localization.h"

namespace rz {

// Only 1 and 2 choose a wrap-around; 0 and any other value, such as -1 or 3, fall to the slotted
// 0201 kind.
BlankKind KindOf(int boxType) {
    switch (boxType) {
        case 1:
            return BlankKind::WrapAround4;
        case 2:
            return BlankKind::WrapAround8;
        default:
            return BlankKind::Slotted0201;
    }
}

std::span<const BlankCommand> ProgramOf(BlankKind kind) {
    if (kind == BlankKind::WrapAround8) return WrapAround8Commands;
    if (kind == BlankKind::WrapAround4) return WrapAround4Commands;
    // The slotted kind has no command program, so this span is empty; BlankDrawable never sends
    // that kind to ProgramDrawable.
    return {};
}

BlankRows MarkingOf(BlankKind kind) {
    if (kind == BlankKind::WrapAround8) return WrapAround8Marking;
    if (kind == BlankKind::WrapAround4) return WrapAround4Marking;
    return {0, -1};  // the slotted box carries no marking
}

QString WrapAroundName(BlankKind kind) {
    // Every kind other than WrapAround8 gets the 4-group name, the slotted kind included.
    return LocalizedText(kind == BlankKind::WrapAround8 ? QStringLiteral("Репераунд 8 гр.")
                                                        : QStringLiteral("Репераунд 4 гр."));
}

bool BlankDrawable(const BoxBlankValues& values) {
    const BlankKind kind = KindOf(values.BoxType);
    if (kind == BlankKind::Slotted0201) return Blank0201Drawable(values.Sizes(), values.Glue);
    return ProgramDrawable(ProgramOf(kind), values.Sizes());
}

}  // namespace rz
