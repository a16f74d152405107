/*
 * Builds the bottle's outer surface and cavity as meridians of straight and arc pieces from a
 * BottleProfile. SolidBuilder checks the measures, computes the geometry and the shoulder arc, and
 * then Build must run FindWalls before BuildOuter and BuildCavity, because the cavity uses the
 * walls and the bore that FindWalls stores in the shared BottleSolid. FindWalls finds each wall by
 * bisection so that each part's cavity holds the volume the geometry counts, and it passes
 * shortfalls from the neck down through the body. SurfaceBuilder chains the pieces and inserts
 * ledges, and HalfSizeAt reads a finished surface at a given height.
 */
#include "bottle/BottleSolid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "bottle/BottleSections.h"

namespace rz {
namespace {

using sections::Pi;

// Round and elliptic bodies have elliptic cross-sections; every other shape has rectangular ones.
bool RoundBody(int shape) { return shape == ShapeRound || shape == ShapeElliptic; }
RingForm BodyForm(int shape) { return RoundBody(shape) ? RingForm::Ellipse : RingForm::Rectangle; }

// Surfaces are built piece by piece; a piece that starts off the end of the one before is joined
// to it by a horizontal ledge, and a piece that goes nowhere is left out.
class SurfaceBuilder {
public:
    void Straight(const Ring& from, const Ring& to) {
        SolidPiece piece;
        piece.from = from;
        piece.to = to;
        Add(piece);
    }
    void Arc(const SolidPiece& arc) { Add(arc); }
    // LineTo and End read pieces.back(), so a surface must start with Straight or Arc before
    // either of them is called.
    void LineTo(const Ring& to) { Straight(surface_.pieces.back().to, to); }
    const Ring& End() const { return surface_.pieces.back().to; }
    SolidSurface Take() { return std::move(surface_); }

private:
    // Rings count as the same only when their form matches and their height and both half sizes
    // agree within 1e-9 mm.
    static bool Close(const Ring& a, const Ring& b) {
        constexpr double kRounding = 1e-9;
        return a.form == b.form && std::abs(a.z - b.z) < kRounding && std::abs(a.halfWidth - b.halfWidth) < kRounding &&
               std::abs(a.halfLength - b.halfLength) < kRounding;
    }
    void Add(SolidPiece piece) {
        // An arc's end computed from its centre lands within rounding of the station it starts at.
        if (!surface_.pieces.empty() && Close(surface_.pieces.back().to, piece.from))
            piece.from = surface_.pieces.back().to;
        // Any gap that remains becomes a straight ledge piece, for example where a rectangular
        // body ring meets the elliptic start of the shoulder arc at the same height, so each piece
        // starts where the last one ended.
        if (!surface_.pieces.empty() && !(surface_.pieces.back().to == piece.from)) {
            SolidPiece ledge;
            ledge.from = surface_.pieces.back().to;
            ledge.to = piece.from;
            surface_.pieces.push_back(ledge);
        }
        // A piece of zero extent is dropped only after its ledge is added, so the chain still
        // reaches its point and the next piece joins there.
        if (piece.from == piece.to) return;
        surface_.pieces.push_back(piece);
    }
    SolidSurface surface_;
};

// AtAngle copies from.form, which is still the default Ellipse when the first end is computed, so
// both ends of every arc are elliptic rings.
SolidPiece ArcPiece(double centreR, double centreZ, double radius, double angleFrom, double angleTo, double stretch) {
    SolidPiece arc;
    arc.kind = SolidPiece::Kind::Arc;
    arc.centreR = centreR;
    arc.centreZ = centreZ;
    arc.radius = radius;
    arc.angleFrom = angleFrom;
    arc.angleTo = angleTo;
    arc.stretch = stretch;
    arc.from = arc.AtAngle(angleFrom);
    arc.to = arc.AtAngle(angleTo);
    return arc;
}

// The wall w in [0, widest] at which the decreasing volume(w) equals target.
double WallFor(const std::function<double(double)>& volume, double target, double widest) {
    // If even no wall at all leaves too little room, the wall is 0. A target below the volume at
    // the widest wall cannot be met.
    if (target >= volume(0)) return 0;
    if (target < volume(widest)) throw ENoBottleSolid();
    double lo = 0, hi = widest;
    // The loop stops after 200 halvings or when the interval is under 1e-12·max(1, widest); for
    // widest 40 mm that is 4e-11 mm.
    for (int i = 0; i < 200 && hi - lo > 1e-12 * std::max(1.0, widest); ++i) {
        const double mid = (lo + hi) / 2;
        (volume(mid) > target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The push-up dome of chord D1 − 6t and height hb with its floor at height base.
struct Dome {
    // radius is the dome circle's radius, halfChord half its chord, rimAngle the rim's angle seen
    // from the centre, and widest the largest half width the dome reaches.
    double radius = 0, halfChord = 0, rimAngle = 0, widest = 0;
};

Dome DomeOf(const BottleProfile& p, const BottleGeometry& g) {
    Dome dome;
    dome.radius = g.DomeRadius;
    dome.halfChord = std::abs(p.D[0] - 6 * p.t) / 2;
    // The centre lies radius − hb below the rim's height. Example: radius 30, hb 10, halfChord 20
    // gives atan2(20, 20) = 45°.
    dome.rimAngle = std::atan2(dome.radius - p.hb, dome.halfChord);
    // A negative angle puts the rim below the centre, so the dome passes its equator and is widest
    // at its full radius.
    dome.widest = dome.rimAngle < 0 ? dome.radius : dome.halfChord;
    return dome;
}

class SolidBuilder {
public:
    explicit SolidBuilder(const BottleProfile& p) : p_(p) {
        s_.profile = p;
        s_.geometry = ComputeGeometry(p);
        CheckMeasures();
        const ShoulderArc arc = ComputeShoulderArc(p.D[4], p.D[5], p.H[4], p.H[5]);
        R_ = arc.radius;
        phi_ = s_.geometry.ShoulderArcAngle;
        // The arc's centre lies R_ inside the D4 half width, so at angle 0 the arc starts at D4/2
        // at height H4 and at phi_ ends at c_ + R_·cos phi_.
        c_ = p.D[4] / 2 - R_;
        s_.shoulderEndHalfWidth = c_ + R_ * std::cos(phi_);
    }

    BottleSolid Build() {
        FindWalls();
        BuildOuter();
        BuildCavity();
        return std::move(s_);
    }

private:
    void CheckMeasures() const {
        // Stations must not descend, h must reach H5, t must not be negative and k must be
        // positive; !(d > 0) also rejects a NaN diameter.
        for (int i = 0; i < 5; ++i)
            if (p_.H[i + 1] < p_.H[i]) throw ENoBottleSolid();
        if (p_.h < p_.H[5] || p_.t < 0 || p_.k <= 0) throw ENoBottleSolid();
        for (double d : p_.D)
            if (!(d > 0)) throw ENoBottleSolid();
    }

    // A flat body keeps the bottom's length k·D[0]/2 at every station; other shapes scale the
    // length with each station's D.
    double OuterHalfLength(double D) const { return p_.Shape == ShapeFlat ? p_.k * p_.D[0] / 2 : p_.k * D / 2; }
    double CavityHalfLength(double D, double w) const {
        // Flat cavities lose w from the fixed half length; other shapes lose w from the half width
        // before it is stretched by k.
        return p_.Shape == ShapeFlat ? p_.k * p_.D[0] / 2 - w : p_.k * (D / 2 - w);
    }

    // Rectangular uses the prismatoid of A×kA to B×kB, flat uses the mean width times the fixed
    // length, and the rest use the elliptic frustum. Example: round, k 1, A = B = 60, dh 100 gives
    // π·100·10800/12 ≈ 282743 mm³.
    double BodyCavityVolume(int i, double w) const {
        const double A = p_.D[i] - 2 * w, B = p_.D[i + 1] - 2 * w;
        const double dh = p_.H[i + 1] - p_.H[i];
        switch (p_.Shape) {
            case ShapeRectangular:
                return p_.k / 3 * dh * (A * A + A * B + B * B);
            case ShapeFlat:
                return dh * (A + B) / 2 * (p_.k * p_.D[0] - 2 * w);
            default:
                return Pi * p_.k * dh * (A * A + A * B + B * B) / 12;
        }
    }

    // Each part's cavity holds its inner volume; what the neck cannot hold (a volume below zero)
    // the parts below give up, the shoulder first.
    void FindWalls() {
        const BottleGeometry& g = s_.geometry;
        const double neckLength = p_.h - p_.H[5];
        double carried = 0;
        // An inner volume within rounding of zero (a neck of 8 t) is none.
        const double neckOuter = Pi / 4 * p_.D[5] * p_.D[5] * neckLength;
        // The bore d comes from VolNeck = π/4·d²·length; VolNeck 10000 over a length of 20 gives d
        // ≈ 25.2. Otherwise a negative VolNeck passes on as a shortfall, and a tiny positive one
        // is dropped.
        if (neckLength > 0 && g.VolNeck > 1e-9 * neckOuter)
            s_.neckBore = std::sqrt(4 * g.VolNeck / (Pi * neckLength));
        else
            carried = std::min(g.VolNeck, 0.0);

        const double b = p_.H[5] - p_.H[4];
        if (b > 0) {
            const double u = b / R_;
            // The wall moves the arc's centre inward by w, so the cavity arc is the outer arc
            // shifted toward the axis.
            const auto shoulder = [&](double w) { return sections::RevolvedArcVolume(p_, R_, u, phi_, c_ - w); };
            // The shoulder's target includes the neck's shortfall, and the wall may grow until the
            // arc's end reaches the axis.
            s_.shoulderWall = WallFor(shoulder, g.VolShoulder + carried, s_.shoulderEndHalfWidth);
            carried = 0;
        } else {
            // A shoulder of no height adds its volume to what the body sections must hold.
            carried += g.VolShoulder;
        }

        const SectionConstants constants = ConstantsOf(p_);
        for (int i = 3; i >= 0; --i) {
            // Outer volume less the glass (counted area times t), plus whatever the parts above
            // passed down.
            const double target =
                sections::BodySectionOuterVolume(p_, i) - sections::BodySectionArea(p_, constants, i) * p_.t + carried;
            if (p_.H[i + 1] == p_.H[i]) {
                carried = target;  // a ledge holds nothing
                continue;
            }
            // The wall cannot pass the narrower end's half width, and for a flat body it also
            // cannot pass the fixed half length.
            double widest = std::min(p_.D[i], p_.D[i + 1]) / 2;
            if (p_.Shape == ShapeFlat) widest = std::min(widest, p_.k * p_.D[0] / 2);
            s_.bodyWalls[i] = WallFor([&](double w) { return BodyCavityVolume(i, w); }, target, widest);
            carried = 0;
        }
        // A shortfall still left after the bottom section has nowhere to go.
        if (carried < 0) throw ENoBottleSolid();

        if (p_.hb > 0) {
            const Dome dome = DomeOf(p_, g);
            const double w = s_.bodyWalls[0];
            // The dome must fit inside the cavity floor in width, and k times as wide in length.
            if (dome.widest > p_.D[0] / 2 - w || p_.k * dome.widest > CavityHalfLength(p_.D[0], w))
                throw ENoBottleSolid();
        }
    }

    // The dome with its floor at height base, from its top down to its rim.
    void AddDome(SurfaceBuilder& surface, double base) const {
        const Dome dome = DomeOf(p_, s_.geometry);
        // The arc runs from its top at π/2 down to the rim, with its centre one radius below base
        // + hb; stretch k sets the length section.
        surface.Arc(ArcPiece(0, base + p_.hb - dome.radius, dome.radius, std::numbers::pi / 2, dome.rimAngle, p_.k));
    }

    // From the bottom of the body to the top of the neck, then in to the axis.
    void BuildOuter() {
        const BottleProfile& p = p_;
        const BottleGeometry& g = s_.geometry;
        const RingForm body = BodyForm(p.Shape);
        const double footprint = (RoundBody(p.Shape) ? Pi / 4 : 1.0) * p.k * p.D[0] * p.D[0];
        // The bottom's counted glass is spread over the footprint as a uniform layer. Example:
        // AreaBottom·t = 15000 over a footprint of 5000 gives d = 3.
        const double d = g.AreaBottom * p.t / footprint;
        s_.bottomThickness = d;

        SurfaceBuilder surface;
        const Ring base{-d, p.D[0] / 2, OuterHalfLength(p.D[0]), body};
        // With a push-up the outer surface starts at the dome's top; otherwise it starts at a
        // point on the axis under the base.
        if (p.hb > 0)
            AddDome(surface, -d);
        else
            surface.Straight({-d, 0, 0, body}, base);
        surface.LineTo(base);
        // From the base ring the surface rises d to H0 and then runs through the stations H0 to
        // H4.
        for (int i = 0; i <= 4; ++i) surface.LineTo({p.H[i], p.D[i] / 2, OuterHalfLength(p.D[i]), body});
        // The arc is elliptic, so a rectangular or flat H4 ring gets a ledge to its start.
        surface.Arc(ArcPiece(c_, p.H[4], R_, 0, phi_, p.k));
        const double neck = p.D[5] / 2;
        // If the arc ends off the neck's half width, the ledge is inserted here.
        surface.LineTo({p.H[5], neck, neck, RingForm::Ellipse});
        surface.LineTo({p.h, neck, neck, RingForm::Ellipse});
        surface.LineTo({p.h, 0, 0, RingForm::Ellipse});
        s_.outer = surface.Take();
    }

    void BuildCavity() {
        const BottleProfile& p = p_;
        const RingForm body = BodyForm(p.Shape);
        SurfaceBuilder surface;
        const double w0 = s_.bodyWalls[0];
        const Ring floor{0, p.D[0] / 2 - w0, CavityHalfLength(p.D[0], w0), body};
        if (p.hb > 0)
            AddDome(surface, 0);
        else
            surface.Straight({0, 0, 0, body}, floor);
        surface.LineTo(floor);
        // Each section uses its own wall at both ends, so where neighbouring walls differ a ledge
        // joins them at the shared station.
        for (int i = 0; i < 4; ++i) {
            const double w = s_.bodyWalls[i];
            surface.LineTo({p.H[i], p.D[i] / 2 - w, CavityHalfLength(p.D[i], w), body});
            surface.LineTo({p.H[i + 1], p.D[i + 1] / 2 - w, CavityHalfLength(p.D[i + 1], w), body});
        }
        if (p.H[5] > p.H[4]) surface.Arc(ArcPiece(c_ - s_.shoulderWall, p.H[4], R_, 0, phi_, p.k));
        const double bore = s_.neckBore / 2;
        if (bore > 0) {
            surface.LineTo({p.H[5], bore, bore, RingForm::Ellipse});
            surface.LineTo({p.h, bore, bore, RingForm::Ellipse});
            surface.LineTo({p.h, 0, 0, RingForm::Ellipse});
        } else {
            // With no bore the cavity closes to the axis at H5.
            surface.LineTo({p.H[5], 0, 0, RingForm::Ellipse});
        }
        s_.cavity = surface.Take();
    }

    // p_ is held by reference, so the profile must outlive the builder; BuildBottleSolid uses it
    // within a single expression.
    const BottleProfile& p_;
    BottleSolid s_;
    // The shoulder arc's radius, end angle and centre offset, shared by FindWalls, BuildOuter and
    // BuildCavity.
    double R_ = 0, phi_ = 0, c_ = 0;
};

}  // namespace

ENoBottleSolid::ENoBottleSolid() : AppError(QStringLiteral("Бутылку с такими размерами построить нельзя")) {}

Ring SolidPiece::AtAngle(double a) const {
    double r = centreR + radius * std::cos(a);
    // On the axis the cosine of a right angle leaves a rounding error, not a ring.
    if (std::abs(r) < 1e-12 * radius) r = 0;
    // The height follows the sine; the half length is stretch times the half width.
    return {centreZ + radius * std::sin(a), r, stretch * r, from.form};
}

double SolidSurface::HalfSizeAt(double z, bool length) const {
    double widest = 0;
    const auto take = [&](const Ring& ring) { widest = std::max(widest, length ? ring.halfLength : ring.halfWidth); };
    for (const SolidPiece& piece : pieces) {
        if (piece.kind == SolidPiece::Kind::Straight) {
            const double z0 = piece.from.z, z1 = piece.to.z;
            if (z < std::min(z0, z1) || z > std::max(z0, z1)) continue;
            // A ledge at exactly this height contributes both of its ends.
            if (z0 == z1) {
                take(piece.from);
                take(piece.to);
                continue;
            }
            // Linear in height. Example: z from 0 to 100 with half width 30 to 20 gives 27.5 at z
            // = 25.
            const double f = (z - z0) / (z1 - z0);
            take({z, piece.from.halfWidth + f * (piece.to.halfWidth - piece.from.halfWidth),
                  piece.from.halfLength + f * (piece.to.halfLength - piece.from.halfLength), piece.from.form});
            continue;
        }
        // sin a = s has the solutions asin(s) and π − asin(s); each counts only within the arc's
        // angle range, with 1e-12 of slack.
        const double s = (z - piece.centreZ) / piece.radius;
        if (s < -1 || s > 1) continue;
        const double lo = std::min(piece.angleFrom, piece.angleTo), hi = std::max(piece.angleFrom, piece.angleTo);
        for (double a : {std::asin(s), std::numbers::pi - std::asin(s)})
            if (a >= lo - 1e-12 && a <= hi + 1e-12) take(piece.AtAngle(a));
    }
    return widest;
}

// Build moves s_ out, so each builder is built once and used once.
BottleSolid BuildBottleSolid(const BottleProfile& profile) { return SolidBuilder(profile).Build(); }

}  // namespace rz
