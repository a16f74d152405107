/*
 * Builds the bottle design to draw from a calculation's profile, nominal volume and glass density.
 */
#include "bottle/DrawnDesign.h"

#include "platform/NumberFormat.h"

namespace rz {

BottleDesign DesignOf(const FullCalculationResult& calculation) {
    return {calculation.model.profile, calculation.model.state.NominalVolume,
            StrToFloat(calculation.parameters.glassDensity)};
}

BottleDesign BestDesignOf(const DesignSearch& search) {
    BottleDesign design = DesignOf(search.calculation);
    // Only the profile comes from the search; the volume and density stay the calculation's.
    design.profile = search.search.model.profile;
    return design;
}

}  // namespace rz
