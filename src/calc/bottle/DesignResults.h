#pragma once
// The results of a design by the control that shows them, as texts the main window would show
// after the calculation: what a table of many designs lists in its columns.
#include <QString>
#include <vector>

#include "bottle/FullCalculation.h"
#include "bottle/OptimalDiameterSearch.h"

namespace rz {

// The controls a full calculation writes: the results panel, the masses and the volume, the box
// size, the derived costs, prices, wall and mass, the stack, the best angle.
const std::vector<const char*>& FullCalculationResultControls();
// What the diameter search adds: the factor, the best diameter, the criteria and the minima.
const std::vector<const char*>& SearchResultControls();

// The text of a result control after the calculation: an input the calculation writes (an edit,
// an up-down's position) as the calculation left it, a label as the last step that reached it
// showed it; empty for a label no step reached.
QString ResultText(const FullCalculationResult& result, const char* control);
QString ResultText(const DesignSearch& run, const char* control);

// The value of an input control in a parameter set as its control shows it: an edit's text, a
// check box "1"/"0", a radio group's item index, an up-down's position. Empty for no input.
QString InputText(const DesignParameters& parameters, const char* control);
QString InputText(const DesignParameters& parameters, const DesignParameterField& field);

// A result control resolved once, for tables of many designs.
struct ResultControl {
    const char* control;
    const DesignParameterField* field;  // null for a label
};
std::vector<ResultControl> ResolveResultControls(const std::vector<const char*>& controls);
QString ResultText(const FullCalculationResult& result, const ResultControl& control);
QString ResultText(const DesignSearch& run, const ResultControl& control);

}  // namespace rz
