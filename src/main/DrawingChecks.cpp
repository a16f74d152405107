/*
 * Repeats the main window's drawing arithmetic at each calculation step but paints nothing. When
 * the design is loaded it places the bottle outline on Image2. At the best angle it places that
 * variant's outline and level line on Image3, and once the level is found it places the fill level
 * line on Image2. The Image2 placement is kept from the Loaded step because the LevelFound step
 * places its line on that same outline.
 */
#include "main/DrawingChecks.h"

namespace rz {
namespace {

// The pictures' sizes as the window is designed.
constexpr int kImage2Width = 97, kImage2Height = 201;
constexpr int kImage3Width = 249, kImage3Height = 193;

}  // namespace

void DrawingFaults::Reached(CalculationStep step, const FullCalculationResult& r) {
    const BottleProfile& profile = r.model.profile;
    switch (step) {
        case CalculationStep::Loaded:
            image2_ = PlaceBottleOutline(kImage2Width, kImage2Height, DrawnMeasuresOf(r.parameters, 0, 1));
            break;
        case CalculationStep::BestAngleFound: {
            const VariantEvaluation& variant = *r.bestAngle;
            // A best variant whose level does not fit places neither its outline nor its line.
            if (!variant.level.fits) break;
            const OutlinePlacement image3 = PlaceBottleOutline(
                kImage3Width, kImage3Height, DrawnMeasuresOf(r.parameters, 0, variant.finalHeightFactor));
            PlaceLevelLine(image3, profile.h, variant.level.y,
                           DrawnHalfWidth(variant.level, profile.k, r.parameters.viewIndex));
            break;
        }
        case CalculationStep::LevelFound:
            if (r.level.fits)
                PlaceLevelLine(image2_, profile.h, r.level.y,
                               DrawnHalfWidth(r.level, profile.k, r.parameters.viewIndex));
            break;
        default:
            break;
    }
}

}  // namespace rz
