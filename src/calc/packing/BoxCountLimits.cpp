/*
 * Formats the out-of-range messages and checks box counts against their limits. The constructor
 * fills the error's text from the source-language pattern. TextFrom repeats the same formatting on
 * a translated pattern, using the stored value and limit.
 */
#include "packing/BoxCountLimits.h"

namespace rz {

namespace {

// A pattern without %2 (the negative count) takes the limit nowhere.
QString Format(const QString& pattern, std::int64_t value, std::int64_t limit) {
    const QString text = QString(pattern).arg(static_cast<qint64>(value));
    // arg fills the lowest-numbered marker, so %1 gets the value first; the second arg runs only
    // when a %2 remains.
    return pattern.contains(QLatin1String("%2")) ? text.arg(static_cast<qint64>(limit)) : text;
}

}  // namespace

EBoxCountOutOfRange::EBoxCountOutOfRange(Count count, std::int64_t value, std::int64_t limit)
    : AppError(Format(Pattern(count), value, limit)), count_(count), value_(value), limit_(limit) {}

QString EBoxCountOutOfRange::Pattern(Count count) {
    switch (count) {
        case Count::BoxesOnPallet:
            return QStringLiteral(
                "Слишком много ящиков на поддоне: %1 (расчёт допускает не более %2). "
                "Проверьте размеры поддона и ящика.");
        case Count::BoxesInLayer:
            return QStringLiteral(
                "Слишком много ящиков в слое: %1 (расчёт допускает не более %2). "
                "Проверьте размеры поддона и ящика.");
        case Count::Layers:
            return QStringLiteral(
                "Слишком много слоёв в укладке: %1 (расчёт допускает не более %2). "
                "Проверьте высоту укладки и высоту ящика.");
        case Count::NegativeBoxes:
            return QStringLiteral(
                "Отрицательное число ящиков на поддоне: %1. "
                "Высота укладки меньше высоты поддона.");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString EBoxCountOutOfRange::TextFrom(const QString& pattern) const { return Format(pattern, value_, limit_); }

std::uint16_t BoxesPerPalletOf(std::int64_t count) {
    // The sign is checked before the limit: -3 reports NegativeBoxes, while 70000 reports
    // BoxesOnPallet with limit 65535. Past both checks the value fits the cast.
    if (count < 0) throw EBoxCountOutOfRange(EBoxCountOutOfRange::Count::NegativeBoxes, count, 0);
    CheckCountAtMost(EBoxCountOutOfRange::Count::BoxesOnPallet, count, kMaxBoxesPerPallet);
    return static_cast<std::uint16_t>(count);
}

void CheckCountAtMost(EBoxCountOutOfRange::Count count, std::int64_t value, std::int64_t limit) {
    // A value equal to the limit passes.
    if (value > limit) throw EBoxCountOutOfRange(count, value, limit);
}

}  // namespace rz
