#pragma once
// The numbers a result's text shows, each with its unit, for tables that programs and
// spreadsheets add up: "0.441 (1.76 на 1л.)" is a cost of 0.441 у.е. per bottle and 1.76 у.е. per
// litre of product, "540 кг." a mass of 540 kg. A text that is a plain number is its own figure.
#include <QString>
#include <functional>
#include <vector>

namespace rz {

struct ResultFigure {
    int number;        // which number of the shown text, from 0
    const char* unit;  // source text ("у.е.", "кг.", "мм"); empty: none
    bool perLitre;     // per litre of product ("на 1 л")
};

// The figures of a result or comparison control (its key), in the order of the text; none for a
// control of no known figures.
const std::vector<ResultFigure>& FiguresOf(const char* control);
// Whether the control's text holds words beside its figures: a table then gives each figure a
// column of its own.
bool ShowsWords(const char* control);
// The number-th number of a shown text, as a plain number text ("." decimals); empty when the text
// has none (a result the calculation did not reach).
QString FigureText(const QString& shown, int number);
// "<name> [unit]", "<name> на 1 л [unit]", "<name>" without a unit; the texts through translate.
QString FigureName(const QString& name, const ResultFigure& figure,
                   const std::function<QString(const QString&)>& translate = {});

}  // namespace rz
