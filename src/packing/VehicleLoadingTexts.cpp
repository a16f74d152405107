/*
 * Builds each result line of the loading window from a source text passed through LocalizedText
 * and filled by FormatPattern, with numbers rounded to a fixed count of decimals per field. A
 * missing per-litre cost shows as a dash, and the strength line picks one of five texts from the
 * strength check's flags.
 */
#include "packing/VehicleLoadingTexts.h"

#include "platform/FormatPattern.h"
#include "platform/NumberFormat.h"
#include "platform/Localization.h"

namespace rz {
namespace {

QString Tr(const char* text) { return LocalizedText(QString::fromUtf8(text)); }

// Only for grades of the table.
QString GradeName(int grade) { return QString::fromUtf8(BoardGradeTable[static_cast<std::size_t>(grade)].name); }

// Three decimals, or a dash when there is no value.
QString PerLitre(std::optional<double> value) { return value ? FormatDecimals(*value, 3) : QStringLiteral("—"); }

}  // namespace

QString VehicleLimitText(VehicleLimit limit) {
    switch (limit) {
        case VehicleLimit::Floor:
            return Tr("пол");
        case VehicleLimit::Height:
            return Tr("высота");
        case VehicleLimit::Strength:
            return Tr("прочность ящиков");
        case VehicleLimit::Payload:
            return Tr("грузоподъёмность");
    }
    // Reached only by a value outside the four named limits, which gives an empty text.
    return {};
}

QString FloorLine(const VehicleLoad& load) {
    return FormatPattern(Tr("На полу: %d поддонов; ярусов: %d"), {load.floorPallets, load.tiers});
}

QString CargoLine(const VehicleLoad& load) {
    return FormatPattern(Tr("В машине: %d поддонов, %d ящиков, %d бутылок, %s л"),
                         {load.pallets, load.boxes, load.bottles, FormatDecimals(load.litres, 1)});
}

QString MassLine(const LoadedPallet& pallet, const Vehicle& vehicle, const VehicleLoad& load) {
    return FormatPattern(Tr("Поддон с грузом: высота %s мм, масса брутто %s кг; груз %s кг из %s кг"),
                         {FormatDecimals(pallet.height, 0), FormatDecimals(pallet.grossMass, 1),
                          FormatDecimals(load.grossMass, 0), FormatDecimals(vehicle.payload, 0)});
}

// Cases are tried in order: no strength check made, the box carries the second tier, the board
// fails under its own pallet alone, no grade fits, and otherwise the grade needed. The force is
// shown without decimals.
QString StrengthLine(const VehicleLoad& load) {
    if (!load.strengthChecked) return Tr("Второй ярус не помещается по высоте");
    const UpperTierStrength& s = load.strength;
    const QString force = FormatDecimals(s.force, 0);
    if (s.carries)
        return FormatPattern(Tr("Второй ярус: ящик марки %s выдерживает сжатие %s Н"), {GradeName(s.boxGrade), force});
    if (!s.boxMeetsOwnStack) return Tr("Второй ярус: картон ящика не выдерживает и свой поддон");
    // ExperimentalGrade is tested before the last text, so it is never named as the grade needed.
    if (s.twoTierGrade == ExperimentalGrade)
        return FormatPattern(Tr("Второй ярус: ящику марки %s не выдержать сжатие %s Н, подходящей марки нет"),
                             {GradeName(s.boxGrade), force});
    return FormatPattern(Tr("Второй ярус: ящику марки %s не выдержать сжатие %s Н, нужна марка %s"),
                         {GradeName(s.boxGrade), force, GradeName(s.twoTierGrade)});
}

QString LimitLine(const VehicleLoad& load) {
    return FormatPattern(Tr("Ограничивает: %s"), {VehicleLimitText(load.limit)});
}

QString CostLine(std::optional<double> tripPerLitre, std::optional<double> palletPerLitre) {
    return FormatPattern(Tr("Транспорт на 1 л: %s у.е. по стоимости рейса; %s у.е. по расходам на поддон"),
                         {PerLitre(tripPerLitre), PerLitre(palletPerLitre)});
}

}  // namespace rz
