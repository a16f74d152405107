#pragma once
// A closed triangle mesh of a bottle surface, for a mock-up or a CAD program, and the binary STL
// file that carries it. The cross-sections of an ellipse are polygons of the ellipse's own area, so
// the mesh encloses what the surface encloses; a rectangle keeps its corners.
#include <QByteArray>
#include <array>
#include <vector>

#include "bottle/BottleSolid.h"

namespace rz {

// The largest distance of the mesh from the surface it stands for, mm, when the user leaves it.
inline constexpr double kDefaultChordError = 0.1;

struct TriangleMesh {
    std::vector<std::array<double, 3>> vertices;  // mm
    // Counter-clockwise seen from outside: the normals point out of the solid.
    std::vector<std::array<int, 3>> triangles;

    // The volume enclosed, mm³ (the sum of the signed tetrahedra from the origin).
    double Volume() const;
};

// Raises AppError for a chord error that is not positive.
TriangleMesh MeshOfSurface(const SolidSurface& surface, double chordError = kDefaultChordError);

// One solid of an STL file; a reversed one faces inwards, as the cavity of a glass body does.
struct StlSolid {
    const TriangleMesh* mesh = nullptr;
    bool reversed = false;
};

// A binary STL file of the solids in order: an 80-byte header that starts with `title`, the
// triangle count, then each triangle's unit normal and corners as little-endian floats.
QByteArray BinaryStl(const std::vector<StlSolid>& solids, const QByteArray& title);

}  // namespace rz
