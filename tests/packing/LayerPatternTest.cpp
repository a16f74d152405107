// The layer pattern file for a palletizing robot, as JSON and as CSV.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "packing/LayerPattern.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

// The second box is turned, so its w and h are swapped to 300 × 400.5. The 400.5 checks that
// fractions are written, and total 8 is 2 boxes × 4 layers.
LayerPattern SmallPattern() {
    LayerPattern p;
    p.palletLength = 1200;
    p.palletWidth = 1000;
    p.boxLength = 400.5;
    p.boxWidth = 300;
    p.boxHeight = 300;
    p.boxesPerLayer = 2;
    p.layers = 4;
    p.total = 8;
    p.boxes = {{0, 0, 400.5, 300, false}, {0, 300, 300, 400.5, true}};
    return p;
}

// This returns an empty array when the file cannot be opened, so a missing file fails the checks
// that follow instead of throwing.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Box indices in the file count from 1, so the second box has index 2.
TEST(LayerPattern, JsonHoldsThePalletTheBoxTheCountsAndEveryBox) {
    const QJsonObject root = QJsonDocument::fromJson(LayerPatternJson(SmallPattern())).object();
    EXPECT_EQ(root["unit"].toString(), "mm");
    EXPECT_EQ(root["pallet"].toObject()["length"].toDouble(), 1200);
    EXPECT_EQ(root["pallet"].toObject()["width"].toDouble(), 1000);
    EXPECT_EQ(root["box"].toObject()["length"].toDouble(), 400.5);
    EXPECT_EQ(root["box"].toObject()["height"].toDouble(), 300);
    EXPECT_EQ(root["boxesPerLayer"].toInt(), 2);
    EXPECT_EQ(root["layers"].toInt(), 4);
    EXPECT_EQ(root["total"].toInt(), 8);
    const QJsonArray boxes = root["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 2);
    const QJsonObject second = boxes[1].toObject();
    EXPECT_EQ(second["index"].toInt(), 2);
    EXPECT_EQ(second["x"].toDouble(), 0);
    EXPECT_EQ(second["y"].toDouble(), 300);
    EXPECT_EQ(second["w"].toDouble(), 300);
    EXPECT_EQ(second["h"].toDouble(), 400.5);
    EXPECT_TRUE(second["turned"].toBool());
    EXPECT_FALSE(boxes[0].toObject()["turned"].toBool());
}

// The CSV has a header row and a value row, a blank line, then one row per box. Lines end in CRLF,
// turned is written as 0 or 1, and whole numbers carry no decimals.
TEST(LayerPattern, CsvIsTwoTablesWithDecimalPoints) {
    const QByteArray csv = LayerPatternCsv(SmallPattern());
    EXPECT_EQ(csv,
              "pallet_length,pallet_width,box_length,box_width,box_height,boxes_per_layer,layers,total\r\n"
              "1200,1000,400.5,300,300,2,4,8\r\n"
              "\r\n"
              "index,x,y,w,h,turned\r\n"
              "1,0,0,400.5,300,0\r\n"
              "2,0,300,300,400.5,1\r\n");
}

// The extension is matched regardless of case, so .CSV gives CSV. Any other extension, such as
// .txt, is written as JSON.
TEST(LayerPattern, TheFileNameChoosesTheFormat) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("pattern.CSV");
    const QString json = dir.filePath("pattern.json");
    const QString other = dir.filePath("pattern.txt");
    WriteLayerPattern(csv, SmallPattern());
    WriteLayerPattern(json, SmallPattern());
    WriteLayerPattern(other, SmallPattern());
    EXPECT_TRUE(ReadAll(csv).startsWith("pallet_length,"));
    EXPECT_FALSE(QJsonDocument::fromJson(ReadAll(json)).isNull());
    EXPECT_FALSE(QJsonDocument::fromJson(ReadAll(other)).isNull());
}

// Both failures raise EInOutError: a missing folder leaves no file behind, and a folder standing
// in the path is not replaced.
TEST(LayerPattern, AFailedSaveRaisesAndLeavesNoHalfFile) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no/such/folder/pattern.json");
    EXPECT_THROW(WriteLayerPattern(missingFolder, SmallPattern()), EInOutError);
    EXPECT_FALSE(QFile::exists(missingFolder));
    // A folder in the way of the file: the save fails and the folder stays.
    const QString folder = dir.filePath("taken.csv");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_THROW(WriteLayerPattern(folder, SmallPattern()), EInOutError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
