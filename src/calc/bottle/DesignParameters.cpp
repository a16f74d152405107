/*
 * Maps each input control of the main window to a member of DesignParameters and sets values as
 * the controls would. The table that BuildFields makes once holds one field per control: its name,
 * its kind, and a capture-less lambda that points at the member in any set passed to it. One table
 * therefore reads and writes every set. Lookup goes by name without case; SetShownValue and the
 * position helpers then apply the controls' rules, clamping positions and keeping a typed edit
 * text apart from its up-down's position.
 */
#include "bottle/DesignParameters.h"

#include <algorithm>
#include <limits>

#include "platform/NumberFormat.h"

namespace rz {

const std::array<const char*, 6> DiameterControls{"Edit3", "Edit5", "Edit7", "Edit9", "Edit31", "Edit33"};
const std::array<const char*, 6> StationHeightControls{"Edit4", "Edit6", "Edit8", "Edit10", "Edit32", "Edit34"};
const std::array<const char*, 3> PositionControls{"UpDown1", "UpDown2", "UpDown3"};
const std::array<const char*, 3> PositionEditControls{"Edit19", "Edit20", "Edit30"};

namespace {

using P = DesignParameters;
using F = DesignParameterField;

// The braces fill the field in member order: control and kind, then the text, flag and number
// accessors, then minimum and maximum. A capture-less lambda converts to the plain function
// pointer.
#define RZ_TEXT(name, member) F{name, F::Text, [](P& p) { return &p.member; }}
#define RZ_FLAG(name, member) F{name, F::Flag, nullptr, [](P& p) { return &p.member; }}
// clang-format off
#define RZ_ITEM(name, member, count) F{name, F::Item, nullptr, nullptr, [](P& p) { return &p.member; }, -1, count - 1}
// clang-format on
#define RZ_POSITION(name, member, lo, hi) F{name, F::Position, nullptr, nullptr, [](P& p) { return &p.member; }, lo, hi}

// The order follows the window's tabs, and FindDesignParameterField returns the first name that
// matches.
std::vector<F> BuildFields() {
    return {
        RZ_TEXT("Edit1", height),
        RZ_TEXT("Edit26", nominalVolume),
        RZ_TEXT("Edit3", diameters[0]),
        RZ_TEXT("Edit4", stationHeights[0]),
        RZ_TEXT("Edit5", diameters[1]),
        RZ_TEXT("Edit6", stationHeights[1]),
        RZ_TEXT("Edit7", diameters[2]),
        RZ_TEXT("Edit8", stationHeights[2]),
        RZ_TEXT("Edit9", diameters[3]),
        RZ_TEXT("Edit10", stationHeights[3]),
        RZ_TEXT("Edit31", diameters[4]),
        RZ_TEXT("Edit32", stationHeights[4]),
        RZ_TEXT("Edit33", diameters[5]),
        RZ_TEXT("Edit34", stationHeights[5]),
        RZ_TEXT("Edit11", pushUp),
        RZ_FLAG("CheckBox1", fixBottom),
        RZ_FLAG("CheckBox12", roundWrittenBack),
        RZ_TEXT("Edit24", searchMinDiameter),
        RZ_TEXT("Edit25", searchMaxDiameter),
        RZ_ITEM("RadioGroup4", shapeIndex, 4),
        RZ_TEXT("Edit48", compression),
        RZ_ITEM("RadioGroup6", viewIndex, 2),
        RZ_FLAG("CheckBox8", useGlass),
        RZ_TEXT("Edit13", glassPrice),
        RZ_TEXT("Edit12", wall),
        RZ_FLAG("CheckBox3", glassCostGiven),
        RZ_TEXT("Edit23", glassCost),
        RZ_FLAG("CheckBox6", bottleMassGiven),
        RZ_TEXT("Edit40", bottleMass),
        RZ_TEXT("Edit41", glassDensity),
        RZ_TEXT("Edit42", productDensity),
        RZ_FLAG("CheckBox9", useBox),
        RZ_TEXT("Edit17", boardPrice),
        RZ_TEXT("Edit16", boardThickness),
        RZ_TEXT("Edit43", boardGrammage),
        RZ_FLAG("CheckBox4", boxCostGiven),
        RZ_TEXT("Edit35", boxCost),
        RZ_ITEM("RadioGroup1", boxType, 3),
        RZ_TEXT("Edit45", boxSize[0]),
        RZ_TEXT("Edit46", boxSize[1]),
        RZ_TEXT("Edit47", boxSize[2]),
        RZ_ITEM("RadioGroup5", orientation, 4),
        RZ_TEXT("Edit50", turnAngle),
        RZ_POSITION("UpDown4", turnAnglePosition, -90, 90),
        RZ_FLAG("CheckBox13", bestAngle),
        RZ_FLAG("CheckBox10", useLattice),
        RZ_POSITION("UpDown1", cellsAlongLength, 0, 100),
        RZ_POSITION("UpDown2", cellsAlongWidth, 0, 100),
        RZ_TEXT("Edit21", gapLength),
        RZ_TEXT("Edit22", gapWidth),
        RZ_TEXT("Edit14", partitionLongitudinal),
        RZ_TEXT("Edit49", partitionTransverse),
        RZ_ITEM("RadioGroup7", latticeHeightMode, 3),
        RZ_TEXT("Edit51", latticeHeight),
        RZ_TEXT("Edit37", cardboardPricePerKg),
        RZ_TEXT("Edit15", latticePricePerM2),
        RZ_TEXT("Edit38", latticeGrammage),
        RZ_FLAG("CheckBox5", latticeCostGiven),
        RZ_TEXT("Edit36", latticeCost),
        RZ_TEXT("Edit39", workCostPerStrip),
        RZ_ITEM("RadioGroup2", latticePriceMode, 2),
        RZ_FLAG("CheckBox11", usePallet),
        RZ_TEXT("Edit18", palletCost),
        RZ_TEXT("Edit27", palletLength),
        RZ_TEXT("Edit28", palletWidth),
        RZ_TEXT("Edit29", stackHeightWithPallet),
        RZ_POSITION("UpDown3", layerCount, 0, 100),
        RZ_ITEM("RadioGroup3", stackMode, 2),
        RZ_FLAG("CheckBox7", interlock),
        RZ_FLAG("CheckBox2", layerPicture),
        RZ_TEXT("Edit44", minimaRadius),
        RZ_TEXT("Edit2", factor),
        RZ_FLAG("DensestLayerCheckBox", densestLayer),
        // A row of the vehicle table: how many there are is the table's (see EnterControlValue).
        RZ_ITEM("VehicleComboBox", vehicleIndex, std::numeric_limits<int>::max()),
        RZ_TEXT("TripCostEdit", tripCost),
        RZ_FLAG("VehicleCostCheckBox", vehicleCostInCriterion),
    };
}

#undef RZ_TEXT
#undef RZ_FLAG
#undef RZ_ITEM
#undef RZ_POSITION

}  // namespace

const std::vector<DesignParameterField>& DesignParameterFields() {
    // Built on the first call and kept for the program's life, so the field pointers handed out by
    // the lookup stay valid.
    static const std::vector<DesignParameterField> fields = BuildFields();
    return fields;
}

const DesignParameterField* FindDesignParameterField(const QString& control) {
    for (const DesignParameterField& field : DesignParameterFields())
        if (control.compare(QLatin1String(field.control), Qt::CaseInsensitive) == 0) return &field;
    return nullptr;
}

void CopyFieldValue(const DesignParameterField& field, const DesignParameters& from, DesignParameters& to) {
    // The accessors take a set to change; reading through them changes nothing.
    DesignParameters& source = const_cast<DesignParameters&>(from);
    // Each kind copies through its own accessor; item indexes and positions share the number
    // accessor.
    switch (field.kind) {
        case DesignParameterField::Text:
            *field.text(to) = *field.text(source);
            break;
        case DesignParameterField::Flag:
            *field.flag(to) = *field.flag(source);
            break;
        case DesignParameterField::Item:
        case DesignParameterField::Position:
            *field.number(to) = *field.number(source);
            break;
    }
}

int ClampedPosition(const DesignParameterField& field, int position) {
    // std::clamp needs minimum not above maximum, and every position row keeps that: UpDown4 spans
    // -90 to 90, the others 0 to 100.
    return std::clamp(position, field.minimum, field.maximum);
}

QString SetShownValue(DesignParameters& parameters, const char* control, const QString& text) {
    const DesignParameterField* field = FindDesignParameterField(QLatin1String(control));
    // A control that is not in the table, such as a label, changes nothing, and its text is
    // returned as given.
    if (!field) return text;
    switch (field->kind) {
        case DesignParameterField::Text:
            *field->text(parameters) = text;
            return text;
        case DesignParameterField::Flag:
            *field->flag(parameters) = text == QLatin1String("1");
            return text;
        case DesignParameterField::Item:
            *field->number(parameters) = text.toInt();
            return text;
        case DesignParameterField::Position:
            *field->number(parameters) = ClampedPosition(*field, text.toInt());
            // Setting the position writes its number into the bound edit.
            for (std::size_t i = 0; i < PositionControls.size(); ++i)
                if (qstrcmp(control, PositionControls[i]) == 0) parameters.positionTexts[i].reset();
            // Returns the clamped number, not the given text, so "150" for UpDown1 stores and
            // returns 100.
            return QString::number(*field->number(parameters));
    }
    return text;
}

namespace {
// The positions of PositionControls, in that order.
int& PositionOf(DesignParameters& p, int i) {
    // Any index other than 0 or 1 selects layerCount.
    return i == 0 ? p.cellsAlongLength : i == 1 ? p.cellsAlongWidth : p.layerCount;
}
// The cast only lets a const set reuse the reference overload for a read.
int PositionOf(const DesignParameters& p, int i) { return PositionOf(const_cast<DesignParameters&>(p), i); }
}  // namespace

QString PositionEditText(const DesignParameters& parameters, int i) {
    const auto& text = parameters.positionTexts[static_cast<std::size_t>(i)];
    // Without a kept text, the edit shows the position, so a layerCount of 7 gives "7".
    return text ? *text : QString::number(PositionOf(parameters, i));
}

void SetPositionEditText(DesignParameters& parameters, int i, const QString& text) {
    const DesignParameterField& field =
        *FindDesignParameterField(QLatin1String(PositionControls[static_cast<std::size_t>(i)]));
    int value = 0;
    // A text that is no integer, or that falls outside the range, leaves the position as it was.
    if (TryStrToInt(text, value) && value >= field.minimum && value <= field.maximum) PositionOf(parameters, i) = value;
    auto& kept = parameters.positionTexts[static_cast<std::size_t>(i)];
    // The text is kept only when it differs from the number the edit would show. "7" sets the
    // position and clears the kept text. "150" or "abc" leaves the old position and stores the
    // text, so the edit and the file show it as typed.
    if (text == QString::number(PositionOf(parameters, i)))
        kept.reset();
    else
        kept = text;
}

}  // namespace rz
