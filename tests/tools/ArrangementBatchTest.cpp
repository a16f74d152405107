// The batch command opens the box arrangement window and prints its table; a request sets the densest
// layer like any control.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tools/BatchProcess.h"

using namespace batch_test;

TEST(ArrangementBatch, JsonHoldsTheTableInTheWindowsOrder) {
    QTemporaryDir dir;
    // The request sets the pallet width to 1200 and turns on the densest layer, so the arrangement
    // starts from that design.
    const QString request = WriteRequest(dir,
                                         "[Parameters]\nEdit28=1200\nDensestLayerCheckBox=1\n"
                                         "[Gost9142]\nGostCutoutsCheckBox=1\n");
    const BatchResult run = Batch({"--window", "cases", "--json", request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QJsonObject root = run.Json();
    EXPECT_EQ(root["controls"].toObject()["DensestLayerCheckBox"].toString(), "1");
    const QJsonObject window = root["window"].toObject();
    EXPECT_EQ(window["class"].toString(), "TBoxArrangementForm");
    const QJsonArray rows = window["rows"].toArray();
    // The window's table has 44 rows.
    ASSERT_EQ(rows.size(), 44);
    double previous = 0;
    bool seenFourByThree = false;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        // Rows that are carried and have no error come first, ranked by rising cost per litre. The
        // first row that breaks this ends the checked part.
        if (row.contains("error") || !row["carried"].toBool()) break;  // the ranked part
        EXPECT_GE(row["costPerLitre"].toDouble(), previous);
        previous = row["costPerLitre"].toDouble();
        const QJsonObject shares = row["shares"].toObject();
        // The glass, box, lattice and pallet shares must add up to the row's cost per litre within
        // 1e-12.
        EXPECT_NEAR(shares["glass"].toDouble() + shares["box"].toDouble() + shares["lattice"].toDouble() +
                        shares["pallet"].toDouble(),
                    row["costPerLitre"].toDouble(), 1e-12);
        EXPECT_TRUE(row["grade"].isString());
        EXPECT_GT(row["requiredStrength"].toDouble(), 0);
        if (row["nL"].toInt() == 4 && row["nW"].toInt() == 3) {
            seenFourByThree = true;
            // The design as entered: the densest layer of 30 on the 1200 x 1200 pallet, 7 layers.
            EXPECT_EQ(row["perLayer"].toInt(), 30);
            // 30 per layer times 7 layers makes 210 per pallet.
            EXPECT_EQ(row["perPallet"].toInt(), 210);
            EXPECT_EQ(row["box"].toArray(), (QJsonArray{235, 176, 201}));
            // This row's cost must match the main window's Label68 within 5e-4, since both
            // describe the same design.
            EXPECT_NEAR(row["costPerLitre"].toDouble(), root["controls"].toObject()["Label68"].toString().toDouble(),
                        5e-4);
        }
    }
    EXPECT_TRUE(seenFourByThree);
    // No language is loaded, so the scenario text stays in Russian.
    EXPECT_TRUE(window["texts"].toObject()["FScenario"].toString().contains("высеченные"));
}
