#pragma once
// Which bottle the glassworks drawing and the model show: the design as entered and calculated, or
// the best design of the optimal diameter search.
#include "bottle/BottleSheet.h"
#include "bottle/FullCalculation.h"
#include "bottle/OptimalDiameterSearch.h"

namespace rz {

// The working profile the full calculation left (the entered measures, the wall a given bottle
// mass set), its nominal volume and glass density. Raises EConvertError for a density that is no
// number.
BottleDesign DesignOf(const FullCalculationResult& calculation);
// The search's best design: the profile of the best factor's evaluation, which the search makes last.
BottleDesign BestDesignOf(const DesignSearch& search);

}  // namespace rz
