/*
 * Holds the texts and JSON of the arrangement window. ParseArrangementCounts reads the editable
 * list of counts and ArrangementCountsText writes it back. ArrangementErrorText and
 * ArrangementScenarioText give the error note and the header line, and ArrangementRowDescription
 * describes one row for inspection.
 */
#include "box/BoxArrangementTexts.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

#include "box/Gost9142Texts.h"
#include "platform/Errors.h"
#include "platform/Localization.h"
#include "platform/TranslatedErrors.h"

namespace rz {

namespace {

QString Tr(const char* source) { return LocalizedText(QString::fromUtf8(source)); }

}  // namespace

// Words are split on runs of commas, semicolons and whitespace: "6, 12;20" gives {6, 12, 20}, and
// duplicates are kept. A word that isn't a whole number above 0, such as "0" or "6a", throws with
// that word. Text with no words at all also throws.
std::vector<int> ParseArrangementCounts(const QString& text) {
    std::vector<int> counts;
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int count = word.toInt(&ok);
        if (!ok || count < 1)
            throw AppError(
                LocalizedText(QStringLiteral("Число бутылок в ящике должно быть целым и больше нуля: «%1»")).arg(word));
        counts.push_back(count);
    }
    if (counts.empty()) throw AppError(LocalizedText(QStringLiteral("Введите хотя бы одно число бутылок в ящике")));
    return counts;
}

// Joins with ", ", which the parser splits again, so writing a list and reading it back gives the
// same counts.
QString ArrangementCountsText(const std::vector<int>& counts) {
    QStringList words;
    for (const int count : counts) words << QString::number(count);
    return words.join(QStringLiteral(", "));
}

// A failure takes precedence over the plain error string.
QString ArrangementErrorText(const ArrangementRow& row) {
    return row.failure ? TranslatedErrorText(row.failure) : LocalizedText(row.error);
}

// Product load excludes the cutouts and humid-storage parts. Cutouts are named only when the
// product does not bear the load, and humid storage only without product load.
QString ArrangementScenarioText(const Gost9142Scenario& scenario) {
    QStringList parts;
    parts << (scenario.boardType == FiveLayerBoard ? Tr("Пятислойный") : Tr("Трехслойный"));
    if (scenario.productLoad)
        parts << Tr("Продукция воспринимает нагрузку штабеля");
    else if (scenario.cutouts)
        parts << Tr("Имеются высеченные элементы по высоте");
    if (scenario.humidStorage && !scenario.productLoad) parts << Tr("Хранение при влажности 75-80% (K0=1,86)");
    return Tr("Прочность по ГОСТ 9142 для штабеля на поддоне, как в окне расчёта нагрузки:") + QLatin1Char(' ') +
           parts.join(QStringLiteral("; "));
}

// A row without figures is described by its cells and error only. Required strength is null when
// the product bears the load, and grade is null when no grade carries the stack.
QJsonObject ArrangementRowDescription(const ArrangementRow& row) {
    QJsonObject description;
    description.insert(QStringLiteral("nL"), row.cells.alongLength);
    description.insert(QStringLiteral("nW"), row.cells.alongWidth);
    if (!row.Priced()) {
        description.insert(QStringLiteral("error"), ArrangementErrorText(row));
        return description;
    }
    description.insert(QStringLiteral("box"), QJsonArray{row.box[0], row.box[1], row.box[2]});
    description.insert(QStringLiteral("perLayer"), static_cast<qint64>(row.perLayer));
    description.insert(QStringLiteral("perPallet"), row.perPallet);
    description.insert(QStringLiteral("costPerLitre"), row.shares.total);
    QJsonObject shares;
    shares.insert(QStringLiteral("glass"), row.shares.glass);
    shares.insert(QStringLiteral("box"), row.shares.box);
    shares.insert(QStringLiteral("lattice"), row.shares.lattice);
    shares.insert(QStringLiteral("pallet"), row.shares.pallet);
    description.insert(QStringLiteral("shares"), shares);
    const bool loadChecked = row.strength.load.scenario != LoadScenario::ProductBearsLoad;
    description.insert(QStringLiteral("requiredStrength"),
                       loadChecked ? QJsonValue(row.strength.load.force) : QJsonValue(QJsonValue::Null));
    description.insert(QStringLiteral("grade"),
                       row.carried ? QJsonValue(GradeText(row.strength.board.grade)) : QJsonValue(QJsonValue::Null));
    description.insert(QStringLiteral("carried"), row.carried);
    return description;
}

}  // namespace rz
