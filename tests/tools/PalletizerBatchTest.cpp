// The batch command opens the palletizer through its button and prints, draws and exports it.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct BatchRun {
    int exitCode = -1;
    QString out, err;
};

BatchRun Batch(const QStringList& arguments, const QString& workFolder) {
    QProcess process;
    process.setWorkingDirectory(workFolder);
    process.start(QStringLiteral(RUROZORER_BIN_DIR "/rurozorer-batch"), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(PalletizerBatch, JsonDescribesTheWindowAndTheFilesAreWritten) {
    QTemporaryDir dir;
    const QString request = dir.filePath("request.ini");
    {
        QFile f(request);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Parameters]\nEdit27=1000\nEdit28=1200\nEdit29=1600\n");
    }
    const QString png = dir.filePath("palletizer.png");
    const QString csv = dir.filePath("pattern.csv");
    const BatchRun run =
        Batch({"--window", "palletizer", "--json", "--png", png, "--pattern", csv, request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject controls = root["controls"].toObject();
    const QJsonObject window = root["window"].toObject();
    EXPECT_EQ(window["class"].toString(), "TPalletizerPreviewForm");
    EXPECT_EQ(window["caption"].toString(), "Паллетировщик — схема укладки ящиков");
    const QString info = window["texts"].toObject()["FInfo"].toString();
    EXPECT_TRUE(info.startsWith("Поддон: 1000.0 × 1200.0 мм; предельная высота укладки: 1600.0 мм\r\n"))
        << info.toStdString();

    const QJsonObject values = window["values"].toObject();
    const double board = controls["Edit16"].toString().toDouble();
    EXPECT_DOUBLE_EQ(values["FBoxLength"].toDouble(), controls["Edit45"].toString().toDouble() + 2 * board);
    EXPECT_DOUBLE_EQ(values["FBoxHeight"].toDouble(), controls["Edit47"].toString().toDouble() + 2 * board);
    for (const char* name :
         {"FPerLayer", "FLayers", "FTotal", "FOpt", "FRenderPalletLength", "FRenderPalletWidth", "FBoxWidth"})
        EXPECT_TRUE(values[name].isDouble()) << name;
    const int perLayer = values["FPerLayer"].toInt();
    EXPECT_GT(perLayer, 0);
    EXPECT_EQ(values["FTotal"].toInt(), perLayer * values["FLayers"].toInt());
    const QJsonArray placements = window["placements"].toArray();
    ASSERT_EQ(placements.size(), perLayer);
    // The first box lies in the pallet corner, lengthwise when the pattern has lengthwise rows.
    const bool rows = values["FOpt"].toDouble() > 0;
    EXPECT_EQ(placements[0].toArray(),
              (QJsonArray{0, 0, values[rows ? "FBoxLength" : "FBoxWidth"], values[rows ? "FBoxWidth" : "FBoxLength"]}));

    const QImage picture(png);
    EXPECT_EQ(picture.size(), QSize(1080, 608));
    QFile pattern(csv);
    ASSERT_TRUE(pattern.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = pattern.readAll().split('\n');
    EXPECT_EQ(lines.size(), 4 + perLayer + 1);  // two headers, the values, a blank line, the boxes, the end
    EXPECT_FALSE(QFile::exists(dir.filePath("bottle.ini")));
}
