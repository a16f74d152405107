// The batch command opening the bottles-in-box and lattice windows through their buttons.
#include <gtest/gtest.h>
#include <QImage>
#include <QJsonArray>

#include "tools/BatchProcess.h"

using namespace batch_test;

namespace {

// With these inputs the window lays out 12 bottles, 4 by 3, in one layer. The box values are shown
// as whole millimetres in its texts.
TEST(BatchCommand, BottlesWindowDescribesItselfAndSavesItsPlan) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nEdit1=190\nCheckBox10=1\n");
    const QString png = dir.filePath("bottles.png");
    const BatchResult run = Batch({"--window", "bottles", "--png", png, "--json", request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject window = run.Json()["window"].toObject();
    EXPECT_EQ(window["class"].toString(), "TFasovshikLayoutForm");
    EXPECT_EQ(window["caption"].toString(), "Фасовщик — расчёт укладки бутылок");
    const QJsonObject texts = window["texts"].toObject();
    EXPECT_EQ(texts["FBoxLengthValue"].toString(), "235");
    EXPECT_EQ(texts["FBoxWidthValue"].toString(), "176");
    EXPECT_EQ(texts["FBoxHeightValue"].toString(), "191");
    EXPECT_EQ(texts["FBottleDiameterValue"].toString(), "58");
    EXPECT_EQ(texts["FBottleHeightValue"].toString(), "190");
    EXPECT_EQ(texts["FSummary"].toString(),
              "Режим: картонная решётка. В ярусе: 12 шт. (4 × 3).\r\n"
              "Ярусов: 1; всего: 12 шт.; остаток по высоте: 1.0 мм.\r\n"
              "Эффективность площади: 76.7%; объёма: 76.3%.");
    const QJsonObject values = window["values"].toObject();
    // FColumns is emitted as a JSON number, not a string; JSON numbers read back as doubles.
    EXPECT_TRUE(values["FColumns"].isDouble());
    EXPECT_EQ(values["FColumns"].toInt(), 4);
    EXPECT_EQ(values["FRows"].toInt(), 3);
    EXPECT_EQ(values["FLayers"].toInt(), 1);
    EXPECT_TRUE(run.Json()["messages"].toArray().isEmpty());

    const QImage plan(png);
    ASSERT_FALSE(plan.isNull());
    EXPECT_EQ(plan.size(), QSize(795, 582));
    // Scale min(725 / 235, 512 / 176): the first bottle's centre at (141, 120), lattice lines between.
    EXPECT_EQ(plan.pixelColor(141, 120), QColor(204, 230, 255));
    // Red marks a lattice line between the first and second bottle columns.
    EXPECT_EQ(plan.pixelColor(227, 50), QColor(255, 0, 0));
    // Opening the window must not leave a bottle.ini in the working folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("bottle.ini")));
}

// A bad box height does not fail the run (exit 0). The message is appended last to "messages", the
// window is still described, and its layout is empty with 0 columns.
TEST(BatchCommand, BottlesWindowReportsABadValueAsItsMessageAndIsStillDescribed) {
    QTemporaryDir dir;
    // The manual box height is calculated with, but shown in whole millimetres: 0.
    const QString request = WriteRequest(dir, "[Parameters]\nEdit45=235\nEdit46=176\nEdit47=0.0004\n");
    const BatchResult run = Batch({"--window", "bottles", "--json", request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject root = run.Json();
    EXPECT_EQ(root["messages"].toArray().last().toString(), "Поле «высота ящика» должно содержать число больше нуля.");
    const QJsonObject window = root["window"].toObject();
    EXPECT_EQ(window["texts"].toObject()["FBoxHeightValue"].toString(), "0");
    EXPECT_EQ(window["texts"].toObject()["FSummary"].toString(), "");
    EXPECT_EQ(window["values"].toObject()["FColumns"].toInt(), 0);
}

// UpDown1 and UpDown2 give 5 by 2 cells. Partitions are one fewer than cells each way: 4
// transverse and 1 longitudinal.
TEST(BatchCommand, LatticeWindowDescribesItsPartitions) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nUpDown1=5\nUpDown2=2\nRadioGroup7=1\n");
    const QString png = dir.filePath("lattice.png");
    const BatchResult run = Batch({"--json", "--window", "lattice", "--png", png, request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject root = run.Json();
    const QJsonObject controls = root["controls"].toObject();
    const QJsonObject window = root["window"].toObject();
    EXPECT_EQ(window["class"].toString(), "TPreviewForm");
    EXPECT_EQ(window["caption"].toString(), "Чертёж картонной решётки");
    const QJsonObject values = window["values"].toObject();
    // The expected box size is taken from the same run's Edit45 and Edit46 minus 5, so the test
    // does not fix the box dimensions.
    EXPECT_EQ(values["FL"].toDouble(), controls["Edit45"].toString().toDouble() - 5);
    EXPECT_EQ(values["FB"].toDouble(), controls["Edit46"].toString().toDouble() - 5);
    EXPECT_EQ(values["FH"].toDouble(), 115);  // h1 + 5
    EXPECT_EQ(values["FN"].toInt(), 5);
    EXPECT_EQ(values["FM"].toInt(), 2);
    // Sizes are formatted as "%1.0", which only matches while FL and FB are whole numbers.
    EXPECT_EQ(window["texts"].toObject()["PanelText"].toString(),
              QString("Размер решётки: %1.0 × %2.0 × 115.0 мм    Ячейки: 5 × 2\r\n"
                      "Продольных перегородок: 1    Поперечных перегородок: 4")
                  .arg(values["FL"].toInt())
                  .arg(values["FB"].toInt()));
    const QImage drawing(png);
    // The drawing is expected at 900 × 592 pixels.
    EXPECT_EQ(drawing.size(), QSize(900, 592));
}

}  // namespace
