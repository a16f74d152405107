// rurozorer-batch --window blank: the box blank window opened through its button, described,
// drawn and exported as DXF.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ShippedFiles.h"

namespace {

// Holds the exit code, standard output parsed as a JSON object (an empty object if it is not
// JSON), and standard error as text.
struct BatchRun {
    int exitCode = -1;
    QJsonObject root;
    QString err;
};

// Runs the installed batch program in the given folder and waits up to 120 seconds before reading
// its exit code and both outputs.
BatchRun Batch(const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(rz::test::BatchProgram(), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Every request written here starts with the [Parameters] section, followed by the given lines.
QString Request(const QTemporaryDir& dir, const QByteArray& parameters) {
    const QString path = dir.filePath(QStringLiteral("request.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[Parameters]\n" + parameters);
    return path;
}

// The box size typed in: the calculation keeps it.
const QByteArray kWorkedBox = "Edit45=300\nEdit46=200\nEdit47=100\nEdit16=3\n";

}  // namespace

// Box type 0 (the slotted blank) reports its fold lines as x0 to x5, y0, yb, fd, hw and gd, and
// reports no extent.
TEST(BatchBlank, SlottedBlankJsonPictureAndDxf) {
    QTemporaryDir dir;
    const QString png = dir.filePath("blank.png"), dxf = dir.filePath("blank.dxf");
    const BatchRun run =
        Batch({"--window", "blank", "--json", "--png", png, "--dxf", dxf, Request(dir, kWorkedBox)}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject window = run.root["window"].toObject();
    EXPECT_EQ(window["class"].toString(), "TPojasBoxBlankForm");
    EXPECT_EQ(window["caption"].toString(), "Развёртка ящика");
    EXPECT_EQ(window["texts"].toObject()["CopyItem"].toString(), "Копировать");
    const QJsonObject values = window["values"].toObject();
    EXPECT_EQ(values["FL"].toDouble(), 300);
    EXPECT_EQ(values["FB"].toDouble(), 200);
    EXPECT_EQ(values["FH"].toDouble(), 100);
    EXPECT_EQ(values["FW"].toDouble(), 3);
    EXPECT_EQ(values["FGlue"].toDouble(), 45);
    EXPECT_EQ(values["FBoxType"].toInt(), 0);
    // The scale is checked to within 0.00005, because it is a computed ratio.
    EXPECT_NEAR(values["scale"].toDouble(), 0.6859, 0.00005);
    const std::pair<const char*, double> frame[] = {{"x0", 70},  {"x1", 208}, {"x2", 416}, {"x3", 555},
                                                    {"x4", 763}, {"x5", 795}, {"y0", 72},  {"yb", 282},
                                                    {"fd", 70},  {"hw", 1},   {"gd", 78}};
    for (const auto& [name, value] : frame) EXPECT_EQ(values[name].toDouble(), value) << name;
    EXPECT_FALSE(values.contains("extentWidth"));

    // The picture is expected at 900 × 650 pixels.
    EXPECT_EQ(QImage(png).size(), QSize(900, 650));
    QFile written(dxf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // "CUT" is matched between newlines, as a whole DXF line, so a longer word containing CUT does
    // not count.
    EXPECT_TRUE(written.readAll().contains("\nCUT\n"));
}

// Box types 1 and 2 report an extent starting at 0,0 instead of the slotted frame. The scale is
// 520 over the extent height: 520 / 601 ≈ 0.8652 and 520 / 566 ≈ 0.9187.
TEST(BatchBlank, WrapAroundsTellTheirExtent) {
    QTemporaryDir dir;
    struct Case {
        int type;
        double width, height;
    };
    // The same folder is reused, and each case overwrites request.ini.
    for (const Case c : {Case{1, 761, 601}, Case{2, 708.825, 566}}) {
        const BatchRun run = Batch({"--window", "blank", "--json",
                                    Request(dir, kWorkedBox + "RadioGroup1=" + QByteArray::number(c.type) + "\n")},
                                   dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject values = run.root["window"].toObject()["values"].toObject();
        EXPECT_EQ(values["FBoxType"].toInt(), c.type);
        EXPECT_EQ(values["extentLeft"].toDouble(), 0);
        EXPECT_EQ(values["extentTop"].toDouble(), 0);
        EXPECT_NEAR(values["extentWidth"].toDouble(), c.width, 0.0005);
        EXPECT_EQ(values["extentHeight"].toDouble(), c.height);
        EXPECT_DOUBLE_EQ(values["scale"].toDouble(), 520 / c.height);
        EXPECT_FALSE(values.contains("x0"));
    }
}

// The blank refuses a negative height with exit 1 and the message in the JSON "error". No DXF file
// is created.
TEST(BatchBlank, NoDxfForABoxWithoutSize) {
    QTemporaryDir dir;
    const QString dxf = dir.filePath("none.dxf");
    // A typed length of 0 stops the full calculation itself; a negative height reaches the blank.
    const BatchRun run = Batch(
        {"--window", "blank", "--json", "--dxf", dxf, Request(dir, "Edit45=300\nEdit46=200\nEdit47=-5\nEdit16=3\n")},
        dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.root["error"].toString(), "Развёртку с такими размерами построить нельзя");
    EXPECT_FALSE(QFile::exists(dxf));
}
