// rurozorer-batch --bottle-dxf, --bottle-pdf, --stl: the glassworks files of the calculated design,
// or with --search of the best design.
#include <gtest/gtest.h>

#include "bottle/BottleMesh.h"
#include "bottle/DrawnDesign.h"
#include "box/DxfWriter.h"
#include "tools/BatchProcess.h"

using namespace batch_test;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BatchBottleDrawing, SearchWritesTheBestDesign) {
    QTemporaryDir dir;
    const QString dxf = dir.filePath("bottle.dxf"), pdf = dir.filePath("bottle.pdf"), stl = dir.filePath("bottle.stl");
    const BatchResult run = Batch({"--search", "--bottle-dxf", dxf, "--bottle-pdf", pdf, "--stl", stl,
                                   WriteRequest(dir, "[Parameters]\nEdit1=200\n")},
                                  dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The library's search gives the same best design: its model, to the byte, and its base diameter
    // among the drawing's dimensions.
    const rz::DesignSearch search = rz::DiameterSearch(rz::DesignParameters{});
    ASSERT_FALSE(search.Error());
    const rz::BottleDesign best = rz::BestDesignOf(search);
    ASSERT_NE(best.profile.D[0], 58);  // the search moved off the entered design
    const rz::BottleSolid solid = rz::BuildBottleSolid(best.profile);
    const rz::TriangleMesh outer = rz::MeshOfSurface(solid.outer), cavity = rz::MeshOfSurface(solid.cavity);
    EXPECT_EQ(ReadFile(stl), rz::BinaryStl({{&outer, false}, {&cavity, true}}, "Rurozorer bottle, glass body, mm"));
    EXPECT_TRUE(ReadFile(dxf).contains("\n" + rz::DxfText("\u2300" + rz::DrawingNumber(best.profile.D[0])) + "\n"));
    EXPECT_TRUE(ReadFile(pdf).startsWith("%PDF-1.4"));
}

TEST(BatchBottleDrawing, EnteredDesignAndFilesThatCannotBeWritten) {
    QTemporaryDir dir;
    const QString dxf = dir.filePath("bottle.dxf");
    const BatchResult run = Batch({"--bottle-dxf", dxf, WriteRequest(dir, "[Parameters]\nEdit3=60\n")}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadFile(dxf).contains("\n%%c60\n"));

    const QString missing = dir.filePath("no-such-folder/bottle.stl");
    const BatchResult failed = Batch({"--stl", missing, WriteRequest(dir, "[Parameters]\n")}, dir.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(Batch({"--stl"}, dir.path()).exitCode, 2);
}

}  // namespace
