// The batch command opens the palletizer through its button and prints, draws and exports it.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "tools/BatchProcess.h"

using namespace batch_test;

// The palletizer window, opened in batch mode, is described as JSON, and its picture and pattern
// files are written.
TEST(PalletizerBatch, JsonDescribesTheWindowAndTheFilesAreWritten) {
    QTemporaryDir dir;
    const QString request = dir.filePath("request.ini");
    {
        QFile f(request);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Edit27, Edit28 and Edit29 give the pallet's 1000 × 1200 size and its 1600 height limit,
        // which the info text repeats.
        f.write("[Parameters]\nEdit27=1000\nEdit28=1200\nEdit29=1600\n");
    }
    const QString png = dir.filePath("palletizer.png");
    const QString csv = dir.filePath("pattern.csv");
    const BatchResult run =
        Batch({"--window", "palletizer", "--json", "--png", png, "--pattern", csv, request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject controls = root["controls"].toObject();
    const QJsonObject window = root["window"].toObject();
    // The window class and caption identify the palletizer form.
    EXPECT_EQ(window["class"].toString(), "TPalletizerPreviewForm");
    EXPECT_EQ(window["caption"].toString(), "Паллетировщик — схема укладки ящиков");
    const QString info = window["texts"].toObject()["FInfo"].toString();
    // The info text starts with the pallet size and height limit, each with one decimal, followed
    // by CRLF.
    EXPECT_TRUE(info.startsWith("Поддон: 1000.0 × 1200.0 мм; предельная высота укладки: 1600.0 мм\r\n"))
        << info.toStdString();

    const QJsonObject values = window["values"].toObject();
    const double board = controls["Edit16"].toString().toDouble();
    // The outer box size is the inner size plus two board thicknesses. For example, an inner 574
    // with 3 mm board gives 574 + 2·3 = 580.
    EXPECT_DOUBLE_EQ(values["FBoxLength"].toDouble(), controls["Edit45"].toString().toDouble() + 2 * board);
    EXPECT_DOUBLE_EQ(values["FBoxHeight"].toDouble(), controls["Edit47"].toString().toDouble() + 2 * board);
    for (const char* name :
         {"FPerLayer", "FLayers", "FTotal", "FOpt", "FRenderPalletLength", "FRenderPalletWidth", "FBoxWidth"})
        EXPECT_TRUE(values[name].isDouble()) << name;
    const int perLayer = values["FPerLayer"].toInt();
    EXPECT_GT(perLayer, 0);
    // The total is the boxes per layer times the number of layers.
    EXPECT_EQ(values["FTotal"].toInt(), perLayer * values["FLayers"].toInt());
    const QJsonArray placements = window["placements"].toArray();
    // There is one [X, Y, W, H] placement for each box of a layer.
    ASSERT_EQ(placements.size(), perLayer);
    // The first box lies in the pallet corner, lengthwise when the pattern has lengthwise rows.
    const bool rows = values["FOpt"].toDouble() > 0;
    EXPECT_EQ(placements[0].toArray(),
              (QJsonArray{0, 0, values[rows ? "FBoxLength" : "FBoxWidth"], values[rows ? "FBoxWidth" : "FBoxLength"]}));

    const QImage picture(png);
    // The picture has a fixed 1080 × 608 size.
    EXPECT_EQ(picture.size(), QSize(1080, 608));
    QFile pattern(csv);
    ASSERT_TRUE(pattern.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = pattern.readAll().split('\n');
    EXPECT_EQ(lines.size(), 4 + perLayer + 1);  // two headers, the values, a blank line, the boxes, the end
    // Batch mode leaves no bottle.ini in the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("bottle.ini")));
}

// What is wrong with a layer given as [X, Y, W, H] boxes: a box not of the box's sides, off the pallet, or
// overlapping another. Empty when nothing is.
static QString PlacementFault(const QJsonArray& placements, double palletLength, double palletWidth, double l,
                              double w) {
    // Each box is checked on its own, then against every earlier box, so the first fault found in
    // placement order is reported.
    for (qsizetype i = 0; i < placements.size(); ++i) {
        const QJsonArray a = placements[i].toArray();
        const double x = a[0].toDouble(), y = a[1].toDouble(), bw = a[2].toDouble(), bh = a[3].toDouble();
        // Sides are compared exactly, in either orientation.
        if (!((bw == l && bh == w) || (bw == w && bh == l))) return QStringLiteral("box %1 size").arg(i);
        // A box must lie wholly within [0, palletLength] × [0, palletWidth].
        if (x < 0 || y < 0 || x + bw > palletLength || y + bh > palletWidth) return QStringLiteral("box %1 off").arg(i);
        for (qsizetype j = 0; j < i; ++j) {
            const QJsonArray b = placements[j].toArray();
            // The strict inequalities let boxes touch without overlapping. A box spanning x 0–580
            // and one starting at x 580 pass, because 580 < 580 is false.
            if (x < b[0].toDouble() + b[2].toDouble() && b[0].toDouble() < x + bw &&
                y < b[1].toDouble() + b[3].toDouble() && b[1].toDouble() < y + bh)
                return QStringLiteral("boxes %1 and %2 overlap").arg(j).arg(i);
        }
    }
    // An empty string means the layer is sound.
    return {};
}

TEST(PalletizerBatch, BestAddsTheDensestLayerFound) {
    QTemporaryDir dir;
    const QString request = dir.filePath("request.ini");
    {
        // A box of its own size: 574 × 124 inside, 580 × 130 outside with 3 mm board.
        QFile f(request);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[Parameters]\nEdit27=1140\nEdit28=1140\nEdit29=1600\nCheckBox4=1\nEdit45=574\nEdit46=124\n"
            "Edit47=300\nEdit16=3\n");
    }
    const BatchResult run = Batch({"--window", "palletizer", "--best", "--json", request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject window = QJsonDocument::fromJson(run.out.toUtf8()).object()["window"].toObject();
    const QJsonObject values = window["values"].toObject();
    // The outer sides are 574 + 2·3 = 580 and 124 + 2·3 = 130.
    ASSERT_EQ(values["FBoxLength"].toDouble(), 580);
    ASSERT_EQ(values["FBoxWidth"].toDouble(), 130);
    // The palletizer's own pattern fits 12 boxes per layer.
    EXPECT_EQ(values["FPerLayer"].toInt(), 12);

    const QJsonObject best = window["best"].toObject();
    // The search found 16 boxes, which equals its upper bound, so it is complete and ended as
    // finished.
    EXPECT_EQ(best["perLayer"].toInt(), 16);
    EXPECT_EQ(best["upperBound"].toInt(), 16);
    EXPECT_TRUE(best["complete"].toBool());
    EXPECT_EQ(best["stop"].toString(), "finished");
    const QJsonArray placements = best["placements"].toArray();
    ASSERT_EQ(placements.size(), 16);
    // The 16 boxes are checked for size, bounds and overlap on the 1140 × 1140 pallet.
    EXPECT_EQ(PlacementFault(placements, 1140, 1140, 580, 130), "");
    // The palletizer's own pattern is reported as before.
    EXPECT_EQ(window["placements"].toArray().size(), 12);

    // Without the option there is no best member; the option needs the palletizer.
    const BatchResult plain = Batch({"--window", "palletizer", "--json", request}, dir.path());
    // Without --best, the window has no best member.
    EXPECT_FALSE(QJsonDocument::fromJson(plain.out.toUtf8()).object()["window"].toObject().contains("best"));
    for (const QStringList& arguments :
         {QStringList{"--best", request}, QStringList{"--window", "lattice", "--best", request}}) {
        const BatchResult refused = Batch(arguments, dir.path());
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.contains("rurozorer-batch: --best ") && refused.err.contains("--window palletizer"))
            << refused.err.toStdString();
    }
}
