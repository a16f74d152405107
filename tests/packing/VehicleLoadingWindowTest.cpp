// The vehicle loading window: opened from the pallet tab with the design's loaded pallet, its table
// edited, its choices handed back to the main window as design inputs.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "main/BottleWindowFixture.h"
#include "packing/VehicleLoadingForm.h"
#include "packing/VehicleSettings.h"
#include "platform/PaintBox.h"
#include "platform/Localization.h"
#include "support/WorkingFolder.h"

using namespace rz;

namespace {

TEST_F(BottleWindowTest, VehicleWindowLoadsTheDesignsPalletsIntoTheTrailer) {
    QJsonObject described;
    fake.onModal = [&](QDialog* dialog) {
        auto* loading = qobject_cast<TVehicleLoadingForm*>(dialog);
        EXPECT_NE(loading, nullptr);
        if (loading) described = loading->Inspect();
        return 0;
    };
    window->VehicleLoadingButton->click();
    ASSERT_EQ(described["class"].toString(), "TVehicleLoadingForm");
    EXPECT_EQ(described["caption"].toString(), "Загрузка транспорта");
    // 175 boxes of 12 bottles of 0.25 l on 1200 x 1000 pallets of 1599 mm: one tier of 26.
    EXPECT_EQ(described["vehicle"].toString(), "Полуприцеп 13,6 м");
    EXPECT_EQ(described["floorPallets"].toInt(), 26);
    EXPECT_EQ(described["tiers"].toInt(), 1);
    EXPECT_EQ(described["pallets"].toInt(), 26);
    EXPECT_EQ(described["limit"].toString(), "height");
    EXPECT_DOUBLE_EQ(described["litres"].toDouble(), 13650);
    EXPECT_DOUBLE_EQ(described["costPerLitre"].toDouble(), 30000 / 13650.0);
    const QJsonArray placements = described["placements"].toArray();
    ASSERT_EQ(placements.size(), 26);
    EXPECT_EQ(placements[0].toArray(), (QJsonArray{0, 0, 1000, 1200, 1}));
    const QJsonObject texts = described["texts"].toObject();
    EXPECT_EQ(texts["FLimitLabel"].toString(), "Ограничивает: высота");
    EXPECT_EQ(texts["FStrengthLabel"].toString(), "Второй ярус не помещается по высоте");
    // The pallet term beside the trip's: Edit18 over the litres of one pallet, as Label66 shows it.
    EXPECT_EQ(texts["FCostLabel"].toString(), "Транспорт на 1 л: " + FormatDecimals(30000 / 13650.0, 3) +
                                                  " у.е. по стоимости рейса; " + Text("Label66").section(' ', 0, 0) +
                                                  " у.е. по расходам на поддон");
}

TEST_F(BottleWindowTest, VehicleWindowChoicesBecomeInputsOfTheCriterion) {
    fake.onModal = [&](QDialog* dialog) {
        auto* loading = qobject_cast<TVehicleLoadingForm*>(dialog);
        EXPECT_NE(loading, nullptr);
        if (!loading) return 0;
        loading->VehicleComboBox->setCurrentIndex(1);
        loading->TripCostEdit->setText("20000");
        loading->VehicleCostCheckBox->setChecked(true);
        // The 20-foot container: 10 pallets of 1599 mm in one tier.
        EXPECT_EQ(loading->Load().pallets, 10);
        return 0;
    };
    const QString palletTerm = Text("Label66");
    window->VehicleLoadingButton->click();
    const DesignParameters p = window->ReadParameters();
    EXPECT_EQ(p.vehicleIndex, 1);
    EXPECT_EQ(p.tripCost, "20000");
    EXPECT_TRUE(p.vehicleCostInCriterion);

    Command([&] { window->Button2Click(nullptr); });
    EXPECT_EQ(Text("Label66"), FormatDecimals(20000 / (10 * 175 * 12 * 0.25), 3) + " на 1 л.");
    EXPECT_NE(Text("Label66"), palletTerm);
    // A request's window keeps its choices to itself: settings.ini is not written.
    QFile settings(SettingsFileName());
    EXPECT_FALSE(settings.open(QIODevice::ReadOnly) && settings.readAll().contains("[Vehicles]"));
}

// The settings folder of one test, the run's own coming back after it.
class OwnSettingsFolder {
public:
    OwnSettingsFolder() : previous_(qgetenv("APPDATA")) { qputenv("APPDATA", folder_.path().toUtf8()); }
    ~OwnSettingsFolder() { qputenv("APPDATA", previous_); }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

TEST(VehicleLoadingChoice, TheUsersChoicesAreKeptInSettingsAndComeBackAtTheNextStart) {
    test::WorkingFolder folder;
    OwnSettingsFolder settings;
    test::FakeServices fake;
    fake.onModal = [](QDialog* dialog) {
        auto* loading = qobject_cast<TVehicleLoadingForm*>(dialog);
        EXPECT_NE(loading, nullptr);
        if (!loading) return 0;
        loading->AddVehicleClick();
        loading->TripCostEdit->setText("41000");
        loading->VehicleCostCheckBox->setChecked(true);
        return 0;
    };
    {
        TFBottle user(TFBottle::Options{false, true, false});
        user.VehicleLoadingButton->click();
    }
    const VehicleChoice saved = LoadVehicleChoice(SettingsFileName());
    ASSERT_EQ(saved.vehicles.size(), 5u);
    EXPECT_EQ(saved.vehicles[4].name, "Новый транспорт");
    EXPECT_EQ(saved.selected, 4);
    EXPECT_EQ(saved.tripCost, "41000");
    EXPECT_TRUE(saved.useInCriterion);

    TFBottle next(TFBottle::Options{true, false, false});
    const DesignParameters p = next.ReadParameters();
    EXPECT_EQ(p.vehicles, saved.vehicles);
    EXPECT_EQ(p.vehicleIndex, 4);
    EXPECT_EQ(p.tripCost, "41000");
    EXPECT_TRUE(p.vehicleCostInCriterion);
    // A request's window takes the user's table, not the user's choices.
    const DesignParameters request = TFBottle(TFBottle::Options{false, false, false}).ReadParameters();
    EXPECT_EQ(request.vehicles, saved.vehicles);
    EXPECT_EQ(request.vehicleIndex, 0);
    EXPECT_FALSE(request.vehicleCostInCriterion);
}

// A pallet of 1200 x 800, 1100 mm tall, with 80 light boxes: two tiers of it on any default vehicle.
LoadedPallet LightPallet() {
    LoadedPallet p;
    p.length = 1200;
    p.width = 800;
    p.height = 1100;
    p.layers = 5;
    p.boxes = 80;
    p.bottles = 960;
    p.litres = 480;
    p.grossMass = 260;
    p.box = Gost9142Input{300, 200, 180, 3, 5};
    return p;
}

TEST(VehicleLoadingForm, TableCellsTakeNumbersAboveZeroAndTheLastVehicleStays) {
    test::FakeServices fake;
    TVehicleLoadingForm form(nullptr, LightPallet(), 1000, VehicleChoice{});
    EXPECT_EQ(form.Load().floorPallets, 33);
    EXPECT_EQ(form.Load().pallets, 66);
    QTableWidget* table = form.FVehicleTable;
    ASSERT_EQ(table->rowCount(), 4);

    table->item(0, 1)->setText("abc");
    EXPECT_EQ(table->item(0, 1)->text(), "13600");
    table->item(0, 1)->setText("6100");  // five rows of three: 15 on the floor
    EXPECT_EQ(form.Choice().vehicles[0].length, 6100);
    EXPECT_EQ(form.Load().floorPallets, 15);
    table->item(0, 0)->setText("Фура");
    EXPECT_EQ(form.VehicleComboBox->itemText(0), "Фура");

    form.AddVehicleClick();
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(form.VehicleComboBox->currentIndex(), 4);
    EXPECT_EQ(form.SelectedVehicle().name, "Новый транспорт");
    EXPECT_EQ(form.SelectedVehicle().length, 6100);
    while (table->rowCount() > 1) form.DeleteVehicleClick();
    EXPECT_FALSE(form.FDeleteButton->isEnabled());
    form.DeleteVehicleClick();
    EXPECT_EQ(form.Choice().vehicles.size(), 1u);
    EXPECT_EQ(form.Load().pallets, form.Load().floorPallets * form.Load().tiers);
}

TEST(VehicleLoadingForm, ABadTripCostShowsNoCostAndTheDrawingMarksEachSpot) {
    test::FakeServices fake;
    VehicleChoice choice;
    choice.tripCost = "n/a";
    TVehicleLoadingForm form(nullptr, LightPallet(), 1000, choice);
    EXPECT_FALSE(form.TripCostPerLitre());
    EXPECT_TRUE(form.Inspect()["costPerLitre"].isNull());
    form.TripCostEdit->setText("26400");
    ASSERT_TRUE(form.TripCostPerLitre());
    EXPECT_DOUBLE_EQ(*form.TripCostPerLitre(), 26400 / (66 * 480.0));

    // Every spot holds two pallets: the plan and the side view are light blue, none light orange.
    form.FPaint->resize(976, 400);
    const QImage picture = form.Picture();
    ASSERT_EQ(picture.size(), QSize(976, 400));
    int twice = 0, once = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            twice += c == QColor(168, 212, 255);
            once += c == QColor(255, 216, 168);
        }
    EXPECT_GT(twice, 10000);
    EXPECT_EQ(once, 0);
}

}  // namespace
