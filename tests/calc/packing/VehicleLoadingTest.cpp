// Pallets on a vehicle floor, a second tier where height and box strength allow it, and the payload.
#include <gtest/gtest.h>

#include <string>

#include "packing/VehicleFloor.h"
#include "packing/VehicleLoading.h"
#include "platform/Errors.h"

using namespace rz;

namespace {

const Vehicle& Trailer() { return DefaultVehicles()[0]; }

// What is wrong with a floor plan: a footprint not of the pallet's sides, off the floor, or closer
// than the clearance to another. Empty when nothing is.
std::string PlanFault(const FloorPlan& plan, const Vehicle& v, double l, double w) {
    if (static_cast<std::int64_t>(plan.spots.size()) != plan.pallets) return "count and spots differ";
    for (std::size_t i = 0; i < plan.spots.size(); ++i) {
        const FloorSpot& a = plan.spots[i];
        if (!((a.length == l && a.width == w && !a.turned) || (a.length == w && a.width == l && a.turned)))
            return "spot " + std::to_string(i) + " size";
        if (a.x < 0 || a.y < 0 || a.x + a.length > v.length || a.y + a.width > v.width)
            return "spot " + std::to_string(i) + " off the floor";
        for (std::size_t j = 0; j < i; ++j) {
            const FloorSpot& b = plan.spots[j];
            const double c = kPalletClearance;
            if (a.x < b.x + b.length + c && b.x < a.x + a.length + c && a.y < b.y + b.width + c &&
                b.y < a.y + a.width + c)
                return "spots " + std::to_string(j) + " and " + std::to_string(i) + " too close";
        }
    }
    return "";
}

TEST(VehicleFloor, KnownFloorsTakeTheirPalletsEitherWayRound) {
    struct Case {
        int vehicle;
        double l, w;
        std::int64_t pallets;
    };
    // A 13.6 m trailer: 33 euro pallets, three abreast lengthwise, and 26 of 1200 × 1000, two abreast
    // across. The 20-foot container: 11 euro pallets, a row lengthwise beside a row across, and 10 of
    // 1200 × 1000.
    for (const Case& c : {Case{0, 1200, 800, 33}, Case{0, 800, 1200, 33}, Case{0, 1200, 1000, 26},
                          Case{0, 1000, 1200, 26}, Case{1, 1200, 800, 11}, Case{1, 1200, 1000, 10}}) {
        const Vehicle& v = DefaultVehicles()[static_cast<std::size_t>(c.vehicle)];
        const FloorPlan plan = PlanVehicleFloor(v.length, v.width, c.l, c.w);
        EXPECT_EQ(plan.pallets, c.pallets) << v.name.toStdString() << " " << c.l << " x " << c.w;
        EXPECT_EQ(plan.upperBound, c.pallets);
        EXPECT_EQ(PlanFault(plan, v, c.l, c.w), "");
    }
}

TEST(VehicleFloor, SpotsRunFromTheFrontWallAndNothingFitsAPalletLargerThanTheFloor) {
    const FloorPlan plan = PlanVehicleFloor(13600, 2450, 1200, 1000);
    ASSERT_FALSE(plan.spots.empty());
    EXPECT_EQ(plan.spots.front().x, 0);
    for (std::size_t i = 1; i < plan.spots.size(); ++i) EXPECT_LE(plan.spots[i - 1].x, plan.spots[i].x);
    EXPECT_EQ(PlanVehicleFloor(13600, 2450, 2500, 2500).pallets, 0);
    EXPECT_EQ(PlanVehicleFloor(13600, 2450, 0, 800).pallets, 0);
}

// A pallet of 1200 × 800 with 5 layers of 16 boxes 300 × 200 × 250 mm.
LoadedPallet EuroPallet(double height, double boxMass) {
    LoadedPallet p;
    p.length = 1200;
    p.width = 800;
    p.height = height;
    p.layers = 5;
    p.boxes = 80;
    p.bottles = 80 * 12;
    p.litres = 80 * 12 * 0.5;
    p.grossMass = 20 + 80 * boxMass;
    p.box.length = 300;
    p.box.width = 200;
    p.box.height = 250;
    p.box.grossMass = boxMass;
    p.box.stackCount = 5;
    return p;
}

TEST(VehicleLoading, FloorHeightStrengthAndPayloadEachGovernWhereTheyBind) {
    struct Case {
        const char* what;
        double height, boxMass, payload;
        int tiers;
        std::int64_t pallets;
        VehicleLimit limit;
    };
    const Case cases[] = {
        // Light boxes under a low pallet: two tiers on all 33 spots.
        {"floor", 1200, 3, 80000, 2, 66, VehicleLimit::Floor},
        // Two pallets of 1400 mm do not fit 2700 mm.
        {"height", 1400, 3, 80000, 1, 33, VehicleLimit::Height},
        // 8 kg boxes: the grade that carries their own stack gives way under an upper pallet.
        {"strength", 1200, 8, 80000, 1, 33, VehicleLimit::Strength},
        // 24 000 kg over pallets of 980 kg: 24 of the 33 spots.
        {"payload", 1400, 12, 24000, 1, 24, VehicleLimit::Payload},
        // Taller than the vehicle: nothing goes in.
        {"too tall", 2800, 3, 80000, 0, 0, VehicleLimit::Height},
    };
    for (const Case& c : cases) {
        Vehicle v = Trailer();
        v.payload = c.payload;
        const LoadedPallet pallet = EuroPallet(c.height, c.boxMass);
        const VehicleLoad load = LoadVehicle(v, pallet, 33);
        EXPECT_EQ(load.tiers, c.tiers) << c.what;
        EXPECT_EQ(load.pallets, c.pallets) << c.what;
        EXPECT_EQ(load.limit, c.limit) << c.what;
        EXPECT_EQ(load.boxes, load.pallets * 80) << c.what;
        EXPECT_DOUBLE_EQ(load.litres, static_cast<double>(load.pallets) * pallet.litres) << c.what;
        EXPECT_LE(load.grossMass, v.payload) << c.what;
    }
}

TEST(VehicleLoading, TheUpperPalletAddsItsShareToTheBottomBoxAndTheBoxKeepsItsOwnGrade) {
    const LoadedPallet pallet = EuroPallet(1200, 8);
    const UpperTierStrength s = CheckUpperTier(pallet);
    // Own stack: 9.8 * 3 * 8 kg * 4 boxes above = 940.8 N; the box is of the weakest grade meeting it.
    const Gost9142Result own = CalculateGost9142(pallet.box);
    EXPECT_DOUBLE_EQ(own.load.force, 940.8);
    EXPECT_EQ(s.boxGrade, own.board.grade);
    EXPECT_EQ(std::string(BoardGradeTable[static_cast<std::size_t>(s.boxGrade)].name), "Т-22");
    EXPECT_TRUE(s.boxMeetsOwnStack);
    // The upper pallet, 660 kg, rests on the 16 boxes of the top layer: 41.25 kg each.
    EXPECT_DOUBLE_EQ(s.force, 940.8 + 9.8 * 3 * 41.25);
    EXPECT_FALSE(s.carries);
    // Two tiers need Т-26, the weakest three-layer grade with the edge crush of the 2500 N row.
    ASSERT_NE(s.twoTierGrade, ExperimentalGrade);
    EXPECT_EQ(std::string(BoardGradeTable[static_cast<std::size_t>(s.twoTierGrade)].name), "Т-26");

    // Heavier boxes need more than the strongest three-layer board under two tiers.
    EXPECT_EQ(CheckUpperTier(EuroPallet(1200, 12)).twoTierGrade, ExperimentalGrade);
}

TEST(VehicleLoading, ProductThatBearsTheLoadAlwaysTakesTheSecondTier) {
    LoadedPallet pallet = EuroPallet(1200, 12);
    pallet.box.productLoad = true;
    const VehicleLoad load = LoadVehicle(Trailer(), pallet, 33);
    EXPECT_TRUE(load.strength.carries);
    EXPECT_EQ(load.tiers, 2);
    // 24 000 kg carry 24 pallets of 980 kg, fewer than 66.
    EXPECT_EQ(load.limit, VehicleLimit::Payload);
    EXPECT_EQ(load.pallets, 24);
}

TEST(VehicleLoading, SpotsFillTheFloorFromTheFrontThenTheUpperTier) {
    VehicleLoad load;
    load.tiers = 2;
    load.pallets = 5;
    EXPECT_EQ(PalletsPerSpot(load, 3), (std::vector<int>{2, 2, 1}));
    load.tiers = 1;
    load.pallets = 2;
    EXPECT_EQ(PalletsPerSpot(load, 3), (std::vector<int>{1, 1, 0}));
}

TEST(VehicleLoading, TripCostPerLitreNeedsSomethingCarried) {
    VehicleLoad load;
    load.litres = 13860;
    EXPECT_DOUBLE_EQ(TripCostPerLitre(30000, load), 30000.0 / 13860);
    load.litres = 0;
    EXPECT_THROW(TripCostPerLitre(30000, load), EZeroDivide);
}

}  // namespace
