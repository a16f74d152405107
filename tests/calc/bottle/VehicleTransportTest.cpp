// The trip's cost per litre of a vehicle's load in place of the pallet term, where the user asks for it.
#include <gtest/gtest.h>

#include "bottle/FullCalculation.h"
#include "bottle/VehicleTransport.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

DesignParameters WithTripCost(const char* tripCost) {
    DesignParameters p;
    p.vehicleCostInCriterion = true;
    p.tripCost = tripCost;
    return p;
}

TEST(VehicleTransport, TheTripReplacesThePalletTermAndNothingElseChanges) {
    const FullCalculationResult off = FullCalculation(DesignParameters{});
    const FullCalculationResult on = FullCalculation(WithTripCost("30000"));
    ASSERT_FALSE(on.error) << ErrorText(on.error).toStdString();
    EXPECT_FALSE(off.vehicleLoad);
    ASSERT_TRUE(on.vehicleLoad);
    // 175 boxes of 12 bottles of 0.25 l on 1200 x 1000, 1599 mm tall: one tier of 26 on the trailer.
    const VehicleLoad& load = *on.vehicleLoad;
    EXPECT_EQ(load.floorPallets, 26);
    EXPECT_EQ(load.tiers, 1);
    EXPECT_EQ(load.limit, VehicleLimit::Height);
    EXPECT_DOUBLE_EQ(load.litres, 26 * 175 * 12 * 0.25);
    EXPECT_EQ(on.ShownText("Label66"), FormatDecimals(30000 / 13650.0, 3) + " на 1 л.");
    EXPECT_DOUBLE_EQ(on.shares.total - on.shares.pallet, off.shares.total - off.shares.pallet);
    EXPECT_EQ(on.ShownText("Label68"), FormatDecimals(on.shares.total, 3));

    ASSERT_EQ(on.shown.size(), off.shown.size());
    for (std::size_t i = 0; i < on.shown.size(); ++i) {
        const QString control = QString::fromLatin1(on.shown[i].control);
        if (control == "Label66" || control == "Label68") continue;
        EXPECT_EQ(on.shown[i].text, off.shown[i].text) << control.toStdString();
    }
}

TEST(VehicleTransport, TheChosenVehicleAndABadTripCostCountOnlyWhenUsed) {
    DesignParameters p = WithTripCost("30000");
    p.vehicleIndex = 1;  // the 20-foot container: 10 pallets of 1200 x 1000 on 5898 x 2352 mm
    const FullCalculationResult container = FullCalculation(p);
    ASSERT_TRUE(container.vehicleLoad);
    EXPECT_EQ(container.vehicleLoad->floorPallets, 10);

    p.vehicleIndex = 9;  // beyond the table: its last vehicle
    EXPECT_EQ(VehicleTransportOf(p).vehicle, DefaultVehicles().back());

    p.tripCost = "rail";
    const FullCalculationResult bad = FullCalculation(p);
    EXPECT_EQ(ErrorText(bad.error), "'rail' is not a valid floating point value");
    p.vehicleCostInCriterion = false;
    EXPECT_FALSE(FullCalculation(p).error);
}

TEST(VehicleTransport, EveryVariantOfTheSearchPricesItsOwnLoad) {
    const FullCalculationResult r = FullCalculation(WithTripCost("30000"));
    ASSERT_FALSE(r.error);
    const VariantSettings on = VariantSettingsOf(r.parameters, false);
    VariantSettings off = on;
    off.transport.used = false;
    for (double kk : {-0.05, 0.0, 0.08}) {
        VariantEvaluator withTrip = r.model, withPallet = r.model;
        const double tripCriterion = withTrip.Evaluate(kk, on).criterion;
        const double palletCriterion = withPallet.Evaluate(kk, off).criterion;
        const PackagingState& s = withTrip.state;
        ASSERT_TRUE(s.VehiclePerLitre) << kk;
        EXPECT_FALSE(withPallet.state.VehiclePerLitre) << kk;
        // Each variant's pallet is taller than half the trailer: one tier of 26, whatever its boxes.
        const double litres = 26.0 * s.BoxesPerPallet * (s.nL * s.nW) * s.NominalVolume;
        EXPECT_DOUBLE_EQ(*s.VehiclePerLitre, 30000 / litres) << kk;
        const double palletTerm = s.PalletCost / (s.BoxesPerPallet * (s.nL * s.nW) * s.NominalVolume);
        EXPECT_NEAR(tripCriterion - palletCriterion, *s.VehiclePerLitre - palletTerm, 1e-12) << kk;
    }
}

}  // namespace
