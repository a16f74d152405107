#include <gtest/gtest.h>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>

#include "bottle/BottleDesigns.h"
#include "bottle/BottleMesh.h"
#include "bottle/BottleSolid.h"

using namespace rz;
using namespace rz::test;

namespace {

using Edge = std::pair<int, int>;

// Closed and consistently oriented: every directed edge once, and its reverse once.
void ExpectClosedAndOriented(const std::vector<std::array<int, 3>>& triangles) {
    std::map<Edge, int> directed;
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i) ++directed[{t[i], t[(i + 1) % 3]}];
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++bad;
    }
    EXPECT_EQ(bad, 0) << "of " << directed.size() << " directed edges";
}

class BottleMeshVolumes : public ::testing::TestWithParam<NamedProfile> {};

TEST_P(BottleMeshVolumes, OuterHoldsCapacityAndGlassCavityHoldsCapacity) {
    const BottleSolid solid = BuildBottleSolid(GetParam().profile);
    const double capacity = solid.geometry.Volume * 1e6;
    const double glass = solid.geometry.AreaTotal * solid.profile.t;
    const TriangleMesh outer = MeshOfSurface(solid.outer);
    const TriangleMesh cavity = MeshOfSurface(solid.cavity);
    ExpectClosedAndOriented(outer.triangles);
    ExpectClosedAndOriented(cavity.triangles);
    // Within a tenth of a percent: the polygons keep the cross-sections' areas, only the chords
    // of the meridian's arcs cut a little.
    EXPECT_NEAR(outer.Volume(), capacity + glass, 0.001 * (capacity + glass));
    EXPECT_NEAR(cavity.Volume(), capacity, 0.001 * capacity);
}

INSTANTIATE_TEST_SUITE_P(BottleMesh, BottleMeshVolumes, ::testing::ValuesIn(SolidProfiles()),
                         [](const auto& info) { return info.param.name; });

// No vertex lies farther from the surface than the chord error: the corners of every cross-section
// sit within it of the exact ellipse, and the narrower the error the more corners.
TEST(BottleMesh, VerticesKeepWithinTheChordErrorOfTheSurface) {
    const BottleSolid solid = BuildBottleSolid(ShapeProfiles()[2].profile);  // elliptic
    for (double error : {0.1, 0.02}) {
        const TriangleMesh mesh = MeshOfSurface(solid.outer, error);
        double worst = 0;
        for (const auto& v : mesh.vertices) {
            const double a = solid.outer.HalfSizeAt(v[2], false), b = solid.outer.HalfSizeAt(v[2], true);
            if (v[2] <= solid.profile.hb || v[2] >= solid.profile.H[4]) continue;  // the body's ellipses
            const double radial = std::hypot(v[0] / a, v[1] / b);                  // 1 on the ellipse
            worst = std::max(worst, std::abs(radial - 1) * std::max(a, b));
        }
        EXPECT_LE(worst, error) << error;
        EXPECT_GT(worst, 0);
    }
    EXPECT_LT(MeshOfSurface(solid.outer, 0.1).triangles.size(), MeshOfSurface(solid.outer, 0.02).triangles.size());
}

struct StlFile {
    QByteArray header;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<std::array<float, 3>, 3>> corners;
};

StlFile ReadStl(const QByteArray& bytes) {
    StlFile file;
    file.header = bytes.left(80);
    const auto count = qFromLittleEndian<quint32>(bytes.constData() + 80);
    EXPECT_EQ(bytes.size(), 84 + qsizetype(count) * 50);
    const auto number = [&](qsizetype at) {
        const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + at);
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    };
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = 84 + qsizetype(i) * 50;
        file.normals.push_back({number(at), number(at + 4), number(at + 8)});
        std::array<std::array<float, 3>, 3> c;
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k) c[v][k] = number(at + 12 + 12 * v + 4 * k);
        file.corners.push_back(c);
    }
    return file;
}

// The file as a reader sees it: corners merged by their stored coordinates, normals that agree with
// the corners' order, the outer solid and the reversed cavity closed, the glass between them.
TEST(BottleMesh, BinaryStlOfTheGlassBody) {
    const BottleSolid solid = BuildBottleSolid(BottleProfile{});
    const TriangleMesh outer = MeshOfSurface(solid.outer);
    const TriangleMesh cavity = MeshOfSurface(solid.cavity);
    const StlFile file = ReadStl(BinaryStl({{&outer, false}, {&cavity, true}}, "bottle"));
    EXPECT_TRUE(file.header.startsWith("bottle"));
    ASSERT_EQ(file.corners.size(), outer.triangles.size() + cavity.triangles.size());

    std::map<std::array<float, 3>, int> index;
    std::vector<std::array<int, 3>> triangles;
    double sixfold = 0;
    for (size_t i = 0; i < file.corners.size(); ++i) {
        const auto& c = file.corners[i];
        std::array<int, 3> t;
        for (int v = 0; v < 3; ++v) t[v] = index.emplace(c[v], int(index.size())).first->second;
        triangles.push_back(t);
        const double ax = c[0][0], ay = c[0][1], az = c[0][2];
        const double bx = c[1][0] - ax, by = c[1][1] - ay, bz = c[1][2] - az;
        const double cx = c[2][0] - ax, cy = c[2][1] - ay, cz = c[2][2] - az;
        const double nx = by * cz - bz * cy, ny = bz * cx - bx * cz, nz = bx * cy - by * cx;
        EXPECT_GE(nx * file.normals[i][0] + ny * file.normals[i][1] + nz * file.normals[i][2], 0) << i;
        sixfold += ax * nx + ay * ny + az * nz;
    }
    ExpectClosedAndOriented(triangles);
    EXPECT_NEAR(sixfold / 6, solid.geometry.AreaTotal * solid.profile.t, 0.005 * solid.geometry.AreaTotal * 3);
}

TEST(BottleSolid, DefaultBottleWallsBottomAndNeck) {
    const BottleSolid solid = BuildBottleSolid(BottleProfile{});
    // A cylinder of radius 29 whose glass is its surface times 3: (29 - w)² = 29² - 2 · 29 · 3.
    for (double w : solid.bodyWalls) EXPECT_NEAR(w, 29 - std::sqrt(29.0 * 29 - 174), 1e-9);
    // The neck's counted glass equals its outer volume: no bore, the cavity ends at h2.
    EXPECT_EQ(solid.neckBore, 0);
    EXPECT_DOUBLE_EQ(solid.cavity.pieces.back().to.z, 160);
    // The bottom's glass under the base line over the footprint of the base.
    EXPECT_NEAR(solid.bottomThickness, solid.geometry.AreaBottom * 3 / (std::numbers::pi / 4 * 58 * 58), 1e-9);
    EXPECT_DOUBLE_EQ(solid.outer.pieces.front().from.z, 7 - solid.bottomThickness);  // the push-up's top
}

TEST(BottleSolid, MeasuresThatGiveNoSolid) {
    BottleProfile descending;
    descending.H = {0, 50, 40, 90, 110, 160};
    EXPECT_THROW(BuildBottleSolid(descending), ENoBottleSolid);
    BottleProfile thick;
    thick.t = 12;  // walls that leave no room for the body's volume
    EXPECT_THROW(BuildBottleSolid(thick), AppError);
}

}  // namespace
