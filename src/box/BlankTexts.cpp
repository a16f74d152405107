/*
 * Builds the texts of a blank drawing by filling localized patterns with numbers and a name.
 * Filled walks the pattern one character at a time. Each "%.1f" takes the next number as
 * BlankNumber writes it, and each "%s" takes the name.
 */
#include "box/BlankTexts.h"

#include <initializer_list>

#include "platform/NumberFormat.h"
#include "platform/Localization.h"

namespace rz {
namespace {

// Fills "%.1f" and "%s" in the order they stand; a translation keeps the order of its source.
QString Filled(const QString& pattern, const QString& name, std::initializer_list<double> numbers) {
    QString result;
    auto number = numbers.begin();
    // For "%.1f × %.1f" with {300, 200}, each placeholder takes the next number in turn. Once the
    // numbers run out, any further "%.1f" is copied as it stands. Every "%s" gets the same name,
    // which the 0201 and overall-size texts pass empty.
    for (int i = 0; i < pattern.size();) {
        if (pattern.mid(i, 4) == QLatin1String("%.1f") && number != numbers.end()) {
            result += BlankNumber(*number++);
            i += 4;
        } else if (pattern.mid(i, 2) == QLatin1String("%s")) {
            result += name;
            i += 2;
        } else {
            result += pattern[i++];
        }
    }
    return result;
}

}  // namespace

// Every number in these texts has one decimal, as FormatFixed writes it.
QString BlankNumber(double value) { return FormatFixed(value, 1); }

QString Blank0201Title(const BlankSizes& s) {
    return Filled(LocalizedText(QStringLiteral("Развёртка ящика %.1f × %.1f × %.1f мм; картон %.1f мм")), QString(),
                  {s.L, s.B, s.H, s.W});
}

QString OverallSizeText(double overallWidth) {
    return Filled(LocalizedText(QStringLiteral("Общий размер: %.1f мм")), QString(), {overallWidth});
}

QString WrapAroundTitle(const QString& name, const BlankSizes& s) {
    return Filled(LocalizedText(QStringLiteral("%s — развёртка %.1f × %.1f × %.1f мм; картон %.1f мм")), name,
                  {s.L, s.B, s.H, s.W});
}

}  // namespace rz
