/*
 * Finds the numbers a result control's text shows, with their units, so tables can give each one a
 * column. FiguresOf looks a control's key up in a fixed map to get its figures' positions and
 * units. FigureText picks that numbered match out of the shown text, and FigureName builds the
 * column header from a name and the figure's unit. ShowsWords reads a separate list of controls
 * whose text also holds words.
 */
#include "bottle/ResultFigures.h"

#include <QRegularExpression>
#include <map>
#include <string>

namespace rz {
namespace {

const char* const kMoney = "у.е.";

const std::map<std::string, std::vector<ResultFigure>>& Figures() {
    // The static map is built only on the first call; the local vectors are rebuilt on every call
    // but only the first call's copies are kept.
    const std::vector<ResultFigure> costAndShare{{0, kMoney, false}, {1, kMoney, true}};
    const std::vector<ResultFigure> perLitre{{0, kMoney, true}};
    const std::vector<ResultFigure> money{{0, kMoney, false}};
    const std::vector<ResultFigure> kilograms{{0, "кг.", false}}, grams{{0, "г.", false}};
    const std::vector<ResultFigure> millimetres{{0, "мм", false}}, litres{{0, "л.", false}};
    // In a costAndShare control, figure 0 is the cost and figure 1 the same cost per litre.
    static const std::map<std::string, std::vector<ResultFigure>> figures{
        {"Label60", costAndShare}, {"Label62", costAndShare}, {"Label64", costAndShare},
        {"Label66", perLitre},     {"Label68", perLitre},     {"Label74", perLitre},
        {"Label81", perLitre},     {"Label120", perLitre},    {"Label122", perLitre},
        {"Label77", money},        {"Edit23", money},         {"Edit35", money},
        {"Edit36", money},         {"Label5", litres},        {"Edit26", litres},
        {"Label100", grams},       {"Label102", grams},       {"Edit40", grams},
        {"Label103", kilograms},   {"Label105", kilograms},   {"Label107", kilograms},
        {"Label109", kilograms},   {"Edit1", millimetres},    {"LargestDiameter", millimetres},
        {"Edit12", millimetres},   {"Edit27", millimetres},   {"Edit28", millimetres},
        {"Edit29", millimetres},   {"Edit45", millimetres},   {"Edit46", millimetres},
        {"Edit47", millimetres},   {"Label58", millimetres},
    };
    return figures;
}

}  // namespace

const std::vector<ResultFigure>& FiguresOf(const char* control) {
    // The empty vector is static so the returned reference stays valid after the call.
    static const std::vector<ResultFigure> none;
    const auto found = Figures().find(control);
    return found == Figures().end() ? none : found->second;
}

bool ShowsWords(const char* control) {
    static const std::vector<std::string> words{"Label60",  "Label62",  "Label64",  "Label66",  "Label5",
                                                "Label100", "Label102", "Label105", "Label107", "Label109",
                                                "Label81",  "Label120", "Label122"};
    return std::find(words.begin(), words.end(), control) != words.end();
}

QString FigureText(const QString& shown, int number) {
    // The pattern matches an optional sign, digits, an optional "." fraction and an optional
    // exponent. In "0.441 (1.76 на 1л.)" it finds 0.441, 1.76 and 1, so number 1 gives "1.76". A
    // comma decimal splits into two numbers.
    static const QRegularExpression numbers(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?"));
    int index = 0;
    for (QRegularExpressionMatchIterator it = numbers.globalMatch(shown); it.hasNext(); ++index) {
        const QRegularExpressionMatch match = it.next();
        if (index == number) return match.captured();
    }
    // Reached when the text has fewer than number+1 numbers.
    return {};
}

QString FigureName(const QString& name, const ResultFigure& figure,
                   const std::function<QString(const QString&)>& translate) {
    const auto tr = [&translate](const char* text) {
        const QString source = QString::fromUtf8(text);
        // An empty translate leaves the source text as it is.
        return translate ? translate(source) : source;
    };
    QString column = name;
    // The per-litre words come before the unit, as in "<name> на 1 л [у.е.]".
    if (figure.perLitre) column += QLatin1Char(' ') + tr("на 1 л");
    // An empty unit is detected by its first character, so unit must point to a string.
    if (figure.unit[0] != '\0') column += QStringLiteral(" [") + tr(figure.unit) + QLatin1Char(']');
    return column;
}

}  // namespace rz
