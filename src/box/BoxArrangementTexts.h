#pragma once
// The box arrangement window's texts: its list of counts, its scenario line and the description of a
// row, the window's table as the batch command prints it.
#include <QJsonObject>
#include <QString>
#include <vector>

#include "bottle/BoxArrangements.h"
#include "box/Gost9142.h"

namespace rz {

// The counts of a list such as "6, 8, 9 12": whole numbers above 0 separated by commas, semicolons or
// spaces; raises AppError, in the current language, for anything else.
std::vector<int> ParseArrangementCounts(const QString& text);
QString ArrangementCountsText(const std::vector<int>& counts);

// Why a row has no figures, in the current language.
QString ArrangementErrorText(const ArrangementRow& row);

// The scenario in words, in the current language, as the table heading tells it.
QString ArrangementScenarioText(const Gost9142Scenario& scenario);

// {"nL", "nW", "box": [L, B, H], "perLayer", "perPallet", "costPerLitre", "shares": {"glass", "box", "lattice",
// "pallet"}, "requiredStrength", "grade", "carried"}; a row whose calculation stopped has "error" and no figures.
// requiredStrength is the compression force in N (null when the product bears the load), grade the weakest
// grade that carries the stack (null when none does).
QJsonObject ArrangementRowDescription(const ArrangementRow& row);

}  // namespace rz
