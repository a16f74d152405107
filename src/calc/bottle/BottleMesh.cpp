/*
 * Turns a solid of revolution, given as a chain of meridian pieces, into a closed triangle mesh
 * and writes meshes as binary STL. RingsOf samples the meridian into rings, CornersFor picks one
 * corner count for all of them from the widest, and MeshBuilder adds each ring's vertices and
 * joins each ring to the one before it. Take turns every triangle round when the signed volume
 * comes out negative.
 */
#include "bottle/BottleMesh.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rz {
namespace {

using Point = std::array<double, 3>;
constexpr double Pi = std::numbers::pi;

// The meridian is followed more closely than the cross-sections: its chords cut the volume of
// revolution, so a quarter of the chord error keeps that loss far below the rounding of a volume.
constexpr double kMeridianShare = 0.25;
constexpr int kFewestCorners = 16;

// Segments of an arc of the given radius whose chords keep within the error.
int SegmentsFor(double sweep, double radius, double error) {
    // The step is the angle whose chord lies error below the arc, 2·acos(1 − e/r): r = 29 and e =
    // 0.1 give a step of about 0.166 rad, so 38 segments for a full turn. A radius within the
    // error gets one segment per eighth of a turn.
    if (radius <= error) return std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (Pi / 4))));
    const double step = 2 * std::acos(1 - error / radius);
    return std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step)));
}

std::vector<Ring> RingsOf(const SolidSurface& surface, double error) {
    std::vector<Ring> rings;
    // An empty surface gives no rings, and so an empty mesh.
    if (surface.pieces.empty()) return rings;
    rings.push_back(surface.pieces.front().from);
    for (const SolidPiece& piece : surface.pieces) {
        if (piece.kind == SolidPiece::Kind::Arc) {
            const double sweep = piece.angleTo - piece.angleFrom;
            // A stretch of at least 1 enlarges the radius, so a stretched arc gets more segments;
            // straight pieces add only their end.
            const int n = SegmentsFor(sweep, piece.radius * std::max(1.0, piece.stretch), error * kMeridianShare);
            for (int i = 1; i < n; ++i) rings.push_back(piece.AtAngle(piece.angleFrom + sweep * i / n));
        }
        rings.push_back(piece.to);
    }
    return rings;
}

// Corners of every cross-section: a multiple of 8, so that a rectangle's corners are among them.
int CornersFor(const std::vector<Ring>& rings, double error) {
    double widest = 0;
    for (const Ring& ring : rings) widest = std::max({widest, ring.halfWidth, ring.halfLength});
    const int n = SegmentsFor(2 * Pi, widest, error);
    // Rounded up to a multiple of 8: 38 segments become 40 corners.
    return std::max(kFewestCorners, (n + 7) / 8 * 8);
}

class MeshBuilder {
public:
    // n points on a unit circle enclose (n/2)·sin(2π/n); for n = 40 the scale comes to about
    // 1.002.
    MeshBuilder(int corners) : corners_(corners) {
        // The polygon through points of an ellipse scaled by this has the ellipse's area.
        ellipseScale_ = std::sqrt(2 * Pi / (corners * std::sin(2 * Pi / corners)));
    }

    // The vertices of a ring: one on the axis for a point, else one per corner.
    std::vector<int> AddRing(const Ring& ring) {
        if (ring.IsPoint()) {
            mesh_.vertices.push_back({0, 0, ring.z});
            return {static_cast<int>(mesh_.vertices.size()) - 1};
        }
        std::vector<int> indices;
        for (int i = 0; i < corners_; ++i) {
            const double angle = 2 * Pi * i / corners_;
            double x = std::cos(angle), y = std::sin(angle);
            // Dividing by the larger component puts the point on the square's edge, and with
            // corners a multiple of 8 the angle π/4 and its kin fall exactly on the corners.
            // Rectangles are not rescaled.
            if (ring.form == RingForm::Rectangle) {
                const double reach = std::max(std::abs(x), std::abs(y));
                x /= reach;
                y /= reach;
            } else {
                x *= ellipseScale_;
                y *= ellipseScale_;
            }
            indices.push_back(static_cast<int>(mesh_.vertices.size()));
            mesh_.vertices.push_back({x * ring.halfWidth, y * ring.halfLength, ring.z});
        }
        return indices;
    }

    void Join(const std::vector<int>& a, const std::vector<int>& b) {
        for (int i = 0; i < corners_; ++i) {
            const int j = (i + 1) % corners_;
            // Two point rings give no triangles, a point beside a ring gives a fan, and two rings
            // give two triangles per side.
            if (a.size() == 1 && b.size() == 1) return;
            if (a.size() == 1) {
                mesh_.triangles.push_back({a[0], b[j], b[i]});
            } else if (b.size() == 1) {
                mesh_.triangles.push_back({a[i], a[j], b[0]});
            } else {
                mesh_.triangles.push_back({a[i], a[j], b[j]});
                mesh_.triangles.push_back({a[i], b[j], b[i]});
            }
        }
    }

    TriangleMesh Take() {
        // Swapping two vertices of each triangle reverses every face, so the volume comes out
        // positive.
        if (mesh_.Volume() < 0)
            for (auto& t : mesh_.triangles) std::swap(t[1], t[2]);
        return std::move(mesh_);
    }

private:
    int corners_;
    double ellipseScale_ = 1;
    TriangleMesh mesh_;
};

Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void AppendFloat(QByteArray& out, double value) {
    // Stored as a float, in little-endian byte order.
    const auto bits = qToLittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
    out.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

}  // namespace

double TriangleMesh::Volume() const {
    double sixfold = 0;
    // Each triangle and the origin form a tetrahedron of signed volume a·(b×c)/6; over a closed
    // mesh these add up to its volume.
    for (const auto& t : triangles) sixfold += Dot(vertices[t[0]], Cross(vertices[t[1]], vertices[t[2]]));
    return sixfold / 6;
}

TriangleMesh MeshOfSurface(const SolidSurface& surface, double chordError) {
    // The negated test also rejects zero and NaN.
    if (!(chordError > 0)) throw AppError(QStringLiteral("Invalid floating point operation"));
    const std::vector<Ring> rings = RingsOf(surface, chordError);
    MeshBuilder builder(CornersFor(rings, chordError));
    std::vector<int> previous;
    for (const Ring& ring : rings) {
        std::vector<int> current = builder.AddRing(ring);
        if (!previous.empty()) builder.Join(previous, current);
        previous = std::move(current);
    }
    return builder.Take();
}

QByteArray BinaryStl(const std::vector<StlSolid>& solids, const QByteArray& title) {
    // The header is exactly 80 bytes, cut or padded with spaces.
    QByteArray out = title.left(80).leftJustified(80, ' ');
    std::uint32_t count = 0;
    for (const StlSolid& solid : solids) count += static_cast<std::uint32_t>(solid.mesh->triangles.size());
    const auto countBytes = qToLittleEndian(count);
    out.append(reinterpret_cast<const char*>(&countBytes), sizeof countBytes);
    // Each triangle takes 50 bytes: twelve 4-byte floats and a 2-byte attribute.
    out.reserve(out.size() + qsizetype(count) * 50);
    for (const StlSolid& solid : solids) {
        const TriangleMesh& mesh = *solid.mesh;
        for (auto t : mesh.triangles) {
            // t is a copy, so reversing a solid turns its triangles and normals round without
            // changing the shared mesh.
            if (solid.reversed) std::swap(t[1], t[2]);
            const Point& a = mesh.vertices[t[0]];
            const Point& b = mesh.vertices[t[1]];
            const Point& c = mesh.vertices[t[2]];
            Point normal = Cross(Minus(b, a), Minus(c, a));
            const double length = std::sqrt(Dot(normal, normal));
            // A zero-area triangle gets a zero normal instead of a division by zero.
            for (double& n : normal) n = length > 0 ? n / length : 0;
            for (double n : normal) AppendFloat(out, n);
            for (const Point* p : {&a, &b, &c})
                for (double coordinate : *p) AppendFloat(out, coordinate);
            out.append(2, '\0');
        }
    }
    return out;
}

}  // namespace rz
