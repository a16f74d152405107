/*
 * Applies a value entered for a named control to DesignParameters. FindInputControl looks the name
 * up among the position edits first and then among the design's fields, and EnterControlValue
 * routes the value by the field's kind: text, flag, item index or up-down position. Along the way
 * it keeps dependent settings in step: the manual box size flag, the turning angle and its
 * up-down, and the compression for the first bottle type.
 */
#include "bottle/ControlValues.h"

#include <algorithm>

#include "platform/NumberFormat.h"

namespace rz {
namespace {

const std::array<const char*, 3> kBoxSizeControls{"Edit45", "Edit46", "Edit47"};

// The comparison ignores case; a name not in the list gives -1.
int IndexIn(const auto& names, const QString& control) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (control.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void EnterText(DesignParameters& p, const DesignParameterField& field, const QString& value) {
    QString& text = *field.text(p);
    // A changed box size edit is a size typed by the user.
    if (IndexIn(kBoxSizeControls, QLatin1String(field.control)) >= 0 && text != value) p.manualBoxSize = true;
    text = value;
    // The turning angle's up-down follows a whole number in its range.
    if (qstrcmp(field.control, "Edit50") == 0) {
        int position = 0;
        // Text that is not an integer, or is outside ±90, leaves the position as it was.
        if (TryStrToInt(value, position) && position >= -90 && position <= 90) p.turnAnglePosition = position;
    }
}

void EnterPosition(DesignParameters& p, const DesignParameterField& field, const QString& value) {
    int position = 0;
    if (!TryStrToInt(value, position)) return;
    // turnAngle takes the text that SetShownValue returns, not the raw input.
    const QString shown = SetShownValue(p, field.control, QString::number(position));
    if (qstrcmp(field.control, "UpDown4") == 0) p.turnAngle = shown;
}

}  // namespace

bool CheckedValue(const QString& value) {
    const QString v = value.trimmed();
    if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    double number = 0;
    // "true" in any case, or any nonzero number, counts as checked; "0.0" and "abc" do not.
    return TryStrToFloat(v, number) && number != 0;
}

// Example with 3 items: "5" gives 2, "-4" gives -1, and "x" gives 0.
int RequestedItemIndex(const QString& value, int itemCount) {
    int index = 0;
    if (!TryStrToInt(value, index)) index = 0;
    if (index < 0) index = -1;
    if (index >= itemCount) index = itemCount - 1;
    return index;
}

InputControl FindInputControl(const QString& control) {
    InputControl found;
    found.positionEdit = IndexIn(PositionEditControls, control);
    if (found.positionEdit < 0) found.field = FindDesignParameterField(control);
    return found;
}

bool EnterControlValue(DesignParameters& p, const QString& control, const QString& value) {
    const InputControl found = FindInputControl(control);
    EnterControlValue(p, found, value);
    // An unknown name changes nothing and returns false.
    return found.Found();
}

void EnterControlValue(DesignParameters& p, const InputControl& control, const QString& value) {
    if (control.positionEdit >= 0) {
        SetPositionEditText(p, control.positionEdit, value);
        return;
    }
    const DesignParameterField* field = control.field;
    if (!field) return;
    switch (field->kind) {
        case DesignParameterField::Text:
            EnterText(p, *field, value);
            break;
        case DesignParameterField::Flag:
            *field->flag(p) = CheckedValue(value);
            break;
        case DesignParameterField::Item:
            if (field->number(p) == &p.vehicleIndex) {
                // A combo box: an integer clamped to the table's rows; any other text leaves it.
                int index = 0;
                if (TryStrToInt(value, index) && !p.vehicles.empty())
                    p.vehicleIndex = std::clamp(index, 0, static_cast<int>(p.vehicles.size()) - 1);
                break;
            }
            *field->number(p) = RequestedItemIndex(value, field->maximum + 1);
            // A click on the first bottle type makes the sections round.
            if (qstrcmp(field->control, "RadioGroup4") == 0 && p.shapeIndex == 0) p.compression = QStringLiteral("1");
            break;
        case DesignParameterField::Position:
            EnterPosition(p, *field, value);
            break;
    }
}

}  // namespace rz
