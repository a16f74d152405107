#pragma once
// Which side of a given volume a bottle's inner volume lies on, decided cheaply where the answer
// is certain. Fitting a variant's height compares the volume with the target at every 0.001 step
// of height; far from the target the comparison needs no exact arc angles.
#include "bottle/BottleGeometry.h"

namespace rz {

enum class VolumeSide { Below, Above, Unsure };

// Below (Above) only when ComputeGeometry(p, constants) certainly completes without a fault and
// its Volume lies below (above) `litres`; Unsure otherwise, and then only ComputeGeometry can
// tell. `sameBottom` is a complete geometry of the same profile with other heights: the bottom
// does not depend on them. The arc's sine and radius come from their algebraic forms and the
// arc angle from one arcsine; a bound on how far that can differ from ComputeGeometry's own
// rounding keeps the answer exact.
VolumeSide CompareVolume(const BottleProfile& p, const SectionConstants& constants, const BottleGeometry& sameBottom,
                         double litres);

}  // namespace rz
