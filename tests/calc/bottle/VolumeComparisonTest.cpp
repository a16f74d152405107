#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "bottle/BottleGeometry.h"
#include "bottle/VolumeComparison.h"
#include "platform/Errors.h"

using namespace rz;

namespace {

// The profile's heights scaled by kh, as the height fitting scales them.
BottleProfile Scaled(BottleProfile p, double kh) {
    for (double& H : p.H) H *= kh;
    p.h *= kh;
    return p;
}

// A bottle drawn at random around the default one, some of them far outside sane designs.
BottleProfile RandomProfile(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    BottleProfile p;
    p.Shape = 1 + static_cast<int>(random() % 4);
    p.k = unit(random) < 0.5 ? 1.0 : 1 + unit(random);
    p.t = 0.5 + 8 * unit(random);
    p.hb = unit(random) < 0.3 ? 0 : 15 * unit(random);
    double height = 0;
    for (int i = 0; i < 6; ++i) {
        p.D[i] = 10 + 120 * unit(random);
        p.H[i] = height;
        height += 1 + 80 * unit(random);
    }
    if (unit(random) < 0.3) p.D[5] = p.D[4] - 60 * unit(random) + 10;  // shoulders of every steepness
    if (unit(random) < 0.2) p.H[5] = p.H[4] + 0.5 * (p.D[4] - p.D[5]) * (1 + 1e-6 * unit(random));
    p.h = height + 60 * unit(random);
    return p;
}

}  // namespace

TEST(VolumeComparison, ACertainAnswerIsTheExactComputationsAnswer) {
    // Whenever the comparison is sure, the exact geometry completes and its volume lies on that
    // side; near the level it must leave the decision to the exact computation.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    int farCases = 0, farCertain = 0;
    for (int n = 0; n < 4000; ++n) {
        const BottleProfile base = RandomProfile(random);
        BottleGeometry bottom;
        try {
            bottom = ComputeGeometry(base);
        } catch (const AppError&) {
            continue;
        }
        const SectionConstants constants = ConstantsOf(base);
        for (double kh = 0.5; kh < 2; kh += 0.037 + 0.01 * unit(random)) {
            const BottleProfile p = Scaled(base, kh);
            double exact = 0;
            bool faults = false;
            try {
                exact = ComputeGeometry(p, constants).Volume;
            } catch (const AppError&) {
                faults = true;
            }
            // Levels far from the volume, close to it, and at it.
            const double levels[] = {exact * 0.5, exact * (1 - 1e-4),  exact * (1 - 1e-12),
                                     exact,       exact * (1 + 1e-12), exact * (1 + 1e-4),
                                     exact * 2};
            for (double level : levels) {
                const VolumeSide side = CompareVolume(p, constants, bottom, level);
                const bool far = level == levels[0] || level == levels[6];
                farCases += far;
                if (side == VolumeSide::Unsure) continue;
                farCertain += far;
                ASSERT_FALSE(faults) << n << " kh " << kh;
                if (side == VolumeSide::Below)
                    ASSERT_LT(exact, level) << n << " kh " << kh;
                else
                    ASSERT_GT(exact, level) << n << " kh " << kh;
            }
        }
    }
    // Twice or half the volume: the comparison must decide most of these to be of any use.
    EXPECT_GT(farCertain, farCases / 2);
}

TEST(VolumeComparison, UnsureWhereTheArcFunctionsAreIllConditioned) {
    const BottleProfile defaults;
    const BottleGeometry bottom = ComputeGeometry(defaults);
    const SectionConstants constants = ConstantsOf(defaults);
    struct Case {
        const char* what;
        void (*change)(BottleProfile&);
    } cases[] = {
        {"shoulder height equal to half the narrowing", [](BottleProfile& p) { p.H[5] = p.H[4] + 17; }},
        {"nearly straight shoulder", [](BottleProfile& p) { p.H[5] = p.H[4] + 100000; }},
        {"nearly flat shoulder", [](BottleProfile& p) { p.H[5] = p.H[4] + 0.01; }},
        {"widening shoulder", [](BottleProfile& p) { p.D[5] = 70; }},
        {"shoulder without height", [](BottleProfile& p) { p.H[5] = p.H[4]; }},
    };
    for (const Case& c : cases) {
        BottleProfile p = defaults;
        c.change(p);
        EXPECT_EQ(CompareVolume(p, constants, bottom, 100), VolumeSide::Unsure) << c.what;
        EXPECT_EQ(CompareVolume(p, constants, bottom, 0), VolumeSide::Unsure) << c.what;
    }
    EXPECT_EQ(CompareVolume(defaults, constants, bottom, 100), VolumeSide::Below);
    EXPECT_EQ(CompareVolume(defaults, constants, bottom, 0), VolumeSide::Above);
}
