#include "bottle/VolumeComparison.h"

#include <cmath>

#include "bottle/BottleSections.h"

namespace rz {

VolumeSide CompareVolume(const BottleProfile& p, const SectionConstants& constants, const BottleGeometry& sameBottom,
                         double litres) {
    using namespace sections;
    // The arc from D5 at h1 to D6 at h2: with a = (D5 - D6) / 2 and the height b its angle theta
    // has tan = b / a (or a / b), so sin 2 theta = 2ab / (a² + b²) and R = (a² + b²) / 2a (or 2b).
    const double b = p.H[5] - p.H[4];
    const double a = (p.D[4] - p.D[5]) / 2;
    if (!(b > 1e-100 && b < 1e100 && a > 1e-100 && a < 1e100)) return VolumeSide::Unsure;
    const double sumOfSquares = a * a + b * b;
    // Near sin 2 theta = 0 the rounding of the angle grows without bound in the radius, near
    // arcsin's end at 1 in the angle: there only the exact computation knows.
    if (!(2 * a * b / sumOfSquares >= 2e-3)) return VolumeSide::Unsure;
    const double R = b >= a ? sumOfSquares / (2 * a) : sumOfSquares / (2 * b);
    const double u = b / R;
    if (!(u <= 1 - 1e-4)) return VolumeSide::Unsure;
    const double phi = std::asin(u);
    try {
        const double areaBody = BodyArea(p, constants);
        const double outer = BodyOuterVolume(p);
        const double neckArea = NeckArea(p);
        const double volBody = outer - areaBody * p.t;
        const double volNeck = NeckVolume(p, neckArea);
        const double shoulderArea = ShoulderArea(p, constants.F, R, phi);
        const double volShoulder = ShoulderVolume(p, R, u, phi, shoulderArea);
        const double volume = (volBody - sameBottom.VolDome + volShoulder + volNeck) / 1000000;

        // Body, neck and bottom are computed as ComputeGeometry computes them, to the bit. The
        // shoulder's radius, sine and angle differ from its by rounding and by the arc functions'
        // errors, a few units of 1e-16 scaled by at most 1e3 through the two guards above; every
        // term of the shoulder moves by less than 1e-9 of the magnitudes below. The margin takes
        // 1e-7 of them, the final sums' rounding included.
        const double P = std::fabs(p.D[4] / 2) + R;
        const double shoulderScale = 2 * Pi * R * std::fabs(constants.F) * (b + 2 * P);
        const double magnitude = std::fabs(Pi * p.k) * (R * R * b + P * P * b + 4 * R * R * P + b * b * b / 3) +
                                 shoulderScale * std::fabs(p.t) + std::fabs(outer) + std::fabs(areaBody * p.t) +
                                 std::fabs(sameBottom.VolDome) + std::fabs(volNeck) + std::fabs(neckArea * p.t);
        // Far from overflow, so none of ComputeGeometry's checks can fire.
        const double areas =
            std::fabs(areaBody) + std::fabs(sameBottom.AreaBottom) + std::fabs(neckArea) + shoulderScale;
        if (!(magnitude < 1e290 && areas < 1e290 && std::fabs(litres) < 1e290)) return VolumeSide::Unsure;
        const double margin = 1e-7 * magnitude / 1000000 + 1e-12 * std::fabs(litres);
        if (volume + margin < litres) return VolumeSide::Below;
        if (volume - margin > litres) return VolumeSide::Above;
        return VolumeSide::Unsure;
    } catch (...) {
        // A body section the exact computation faults on.
        return VolumeSide::Unsure;
    }
}

}  // namespace rz
