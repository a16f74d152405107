/*
 * Builds the best-layer window's status texts. The count sentence is chosen by the Russian plural
 * form of the boxes per layer, and any reason the search stopped is appended after it. Each source
 * sentence goes through LocalizedText before its numbers are filled in.
 */
#include "packing/BestLayerTexts.h"

#include "packing/PalletizerTexts.h"
#include "platform/Localization.h"

namespace rz {

CountForm RussianCountForm(std::int64_t count) {
    // Only the last two digits matter, made positive for negatives, so −21 acts as 21. Examples:
    // 1, 21 and 101 give One; 3 and 22 give Few; 0, 12 and 25 give Many.
    const std::int64_t n = count < 0 ? -(count % 100) : count % 100;
    if (n >= 11 && n <= 14) return CountForm::Many;
    switch (n % 10) {
        case 1:
            return CountForm::One;
        case 2:
        case 3:
        case 4:
            return CountForm::Few;
        default:
            return CountForm::Many;
    }
}

QString BestLayerCountText(const BestLayer& best) {
    // Whole sentences, one for each form, so that a language file translates each as it needs.
    QString pattern;
    switch (RussianCountForm(best.perLayer)) {
        case CountForm::One:
            pattern = QStringLiteral("Найдено: %d ящик в слое; трёхблочная схема: %d; верхняя граница: %d");
            break;
        case CountForm::Few:
            pattern = QStringLiteral("Найдено: %d ящика в слое; трёхблочная схема: %d; верхняя граница: %d");
            break;
        case CountForm::Many:
            pattern = QStringLiteral("Найдено: %d ящиков в слое; трёхблочная схема: %d; верхняя граница: %d");
            break;
    }
    // The three numbers fill the placeholders in order: the boxes per layer, the three-block count
    // and the upper bound.
    QString text = FormatText(LocalizedText(pattern), {best.perLayer, best.threeBlock, best.upperBound});
    const QString stop = LayerStopText(best.stop);
    // Finished gives an empty text, so a completed search adds nothing.
    if (!stop.isEmpty()) text += QLatin1Char(' ') + stop;
    return text;
}

QString LayerStopText(LayerStop stop) {
    switch (stop) {
        case LayerStop::Finished:
            return {};
        case LayerStop::WorkBudget:
            return LocalizedText(QStringLiteral("(поиск остановлен: исчерпан предел объёма работы)"));
        case LayerStop::SplitLimit:
            return LocalizedText(QStringLiteral("(поиск остановлен: исчерпан предел разбиений ниже границы)"));
        case LayerStop::Cancelled:
            return LocalizedText(QStringLiteral("(поиск прерван)"));
        case LayerStop::TooLarge:
            return LocalizedText(QStringLiteral("(поиск не выполнялся: слишком много ящиков или размеров)"));
    }
    // Reached only for a value that matches no enumerator, which also gives no text.
    return {};
}

QString SearchingText() { return LocalizedText(QStringLiteral("Поиск…")); }

}  // namespace rz
