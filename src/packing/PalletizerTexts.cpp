/*
 * Builds the palletizer's texts by filling a printf-like pattern with values in order. FormatText
 * walks the pattern once with a cursor through the values, handing each "%d" to CountText and each
 * "%.Nf" to MeasureText. PalletizerSummaryText joins three translated lines by CR LF and passes
 * its fourteen values, which match the pattern's eleven "%.1f" and three "%d" in order.
 */
#include "packing/PalletizerTexts.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "shell/Localization.h"

namespace rz {
namespace {

QString CountText(const FormatValue& value) {
    if (value.isCount) return QString::number(value.count);
    if (!std::isfinite(value.measure)) return FloatToStr(value.measure);
    return QString::number(static_cast<std::int64_t>(std::trunc(value.measure)));
}

// A count given for "%.Nf" prints with N decimals, so 5 under "%.1f" gives "5.0".
QString MeasureText(const FormatValue& value, int decimals) {
    if (value.isCount) return FormatFixed(static_cast<double>(value.count), decimals);
    // The general format says "INF" where a fixed format would print "inf".
    if (!std::isfinite(value.measure)) return FloatToStr(value.measure);
    return FormatFixed(value.measure, decimals);
}

}  // namespace

QString FormatText(const QString& pattern, std::initializer_list<FormatValue> values) {
    QString out;
    const FormatValue* next = values.begin();
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n; ++i) {
        const QChar ch = pattern[i];
        // A lone '%' at the pattern's very end is copied as it stands.
        if (ch != QLatin1Char('%') || i + 1 >= n) {
            out += ch;
            continue;
        }
        if (pattern[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // Once the values run out, "%d" falls through: its '%' is copied here and its 'd' on the
        // next pass.
        if (pattern[i + 1] == QLatin1Char('d') && next != values.end()) {
            out += CountText(*next++);
            ++i;
            continue;
        }
        // "%.Nf" with one digit N.
        if (i + 3 < n && pattern[i + 1] == QLatin1Char('.') && pattern[i + 2].isDigit() &&
            pattern[i + 3] == QLatin1Char('f') && next != values.end()) {
            out += MeasureText(*next++, pattern[i + 2].digitValue());
            i += 3;
            continue;
        }
        // Any other sequence after '%', such as "%s" or a two-digit "%.12f", keeps its '%' and the
        // rest follows as plain characters.
        out += ch;
    }
    return out;
}

QString PalletizerSummaryText(const PalletizerSummary& s) {
    const QString pattern =
        LocalizedText(QStringLiteral("Поддон: %.1f × %.1f мм; предельная высота укладки: %.1f мм")) +
        QStringLiteral("\r\n") +
        LocalizedText(QStringLiteral("Ящик: внутренний %.1f × %.1f × %.1f мм; наружный %.1f × %.1f × %.1f мм")) +
        QStringLiteral("\r\n") +
        LocalizedText(
            QStringLiteral("Картон: толщина %.1f мм, плотность %.1f г/м². В слое: %d; слоёв: %d; всего: %d ящиков."));
    return FormatText(pattern, {s.palletLength, s.palletWidth, s.stackHeight, s.innerLength, s.innerWidth,
                                s.innerHeight, s.outerLength, s.outerWidth, s.outerHeight, s.boardThickness,
                                s.boardDensity, s.perLayer, s.layers, s.total});
}

}  // namespace rz
