// The batch command opens the vehicle loading window, takes a request's [Vehicle] keys once it is
// open, and prints and draws it.
#include <gtest/gtest.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include "tools/BatchProcess.h"

using namespace batch_test;

TEST(VehicleBatch, JsonDescribesTheSelectedVehiclesLoad) {
    QTemporaryDir dir;
    struct Case {
        QByteArray vehicleSection;
        const char* vehicle;
        int floorPallets;
    };
    // Euro pallets of the default boxes, 1599 mm tall: 33 on the trailer, 11 in the 20-foot container.
    for (const Case& c :
         {Case{"", "Полуприцеп 13,6 м", 33}, Case{"[Vehicle]\nVehicleComboBox=1\n", "Контейнер 20 футов", 11}}) {
        const QString request = WriteRequest(dir, "[Parameters]\nEdit27=1200\nEdit28=800\n" + c.vehicleSection);
        const QString png = dir.filePath("vehicle.png");
        const BatchResult run = Batch({"--window", "vehicle", "--json", "--png", png, request}, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject window = run.Json()["window"].toObject();
        EXPECT_EQ(window["class"].toString(), "TVehicleLoadingForm");
        EXPECT_EQ(window["vehicle"].toString(), c.vehicle);
        EXPECT_EQ(window["floorPallets"].toInt(), c.floorPallets);
        EXPECT_EQ(window["tiers"].toInt(), 1);
        EXPECT_EQ(window["pallets"].toInt(), c.floorPallets);
        EXPECT_EQ(window["limit"].toString(), "height");
        const double litres = window["litres"].toDouble();
        EXPECT_GT(litres, 0);
        EXPECT_DOUBLE_EQ(window["costPerLitre"].toDouble(), 30000 / litres);
        const QJsonArray placements = window["placements"].toArray();
        ASSERT_EQ(placements.size(), c.floorPallets);
        for (const QJsonValue& spot : placements) EXPECT_EQ(spot.toArray().size(), 5);
        EXPECT_FALSE(QImage(png).isNull());
    }
}
