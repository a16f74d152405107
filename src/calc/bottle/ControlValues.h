#pragma once
// "Control name = value" entries (request files, the range run's table) entered into a parameter
// set as the main window takes them from a user: the control's own rules and its handlers'
// effects, without a window.
#include <QString>

#include "bottle/DesignParameters.h"

namespace rz {

// A check box value: checked for a number other than 0 or "true" (any case).
bool CheckedValue(const QString& value);
// A radio group value: the integer index; not an integer: item 0; below 0: none (-1); beyond the
// last item: the last.
int RequestedItemIndex(const QString& value, int itemCount);

// An input control found by name: a field of the parameter set, or the edit of an up-down.
struct InputControl {
    const DesignParameterField* field = nullptr;
    int positionEdit = -1;  // index in PositionEditControls
    bool Found() const { return field || positionEdit >= 0; }
};
// Compared without case; not Found() for a name that is no input control.
InputControl FindInputControl(const QString& control);

// Enters one value as a request file's line enters it into the main window (name compared
// without case): an edit takes the text unchanged (a box size edit then holds a typed size, an
// up-down's edit moves its position when the text is a whole number in range); a check box and a
// radio group as above, choosing the first bottle type also setting the compression to 1; an
// up-down takes an integer (not one: unchanged), clamped, and shows it in its edit. False for a
// name that is no input control; nothing changes then.
bool EnterControlValue(DesignParameters& parameters, const QString& control, const QString& value);
void EnterControlValue(DesignParameters& parameters, const InputControl& control, const QString& value);

}  // namespace rz
