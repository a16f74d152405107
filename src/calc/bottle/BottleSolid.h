#pragma once
// The bottle as a solid: its outer surface and its cavity, each a meridian of straight pieces and
// circular arcs whose every point stands for one horizontal cross-section. Built from the same
// measures and terms as the volumes, so that the solid holds exactly what the program computes:
//
// - The outer surface runs through the stations, along the shoulder arc of the volume (the circle
//   through D5 at h1 with its centre at the height h1) and up the round neck. A rectangular or
//   flat body meets the shoulder's elliptic cross-section, and an elliptic shoulder the round
//   neck, in a horizontal ledge; so does a shoulder arc that ends off the neck.
// - Each part's glass is its counted surface times t. The cavity of a part is the outer
//   cross-section narrowed by a wall of its own, the one that leaves exactly that glass: a little
//   over t in the body, and for the neck, whose counted surface is twice its lateral surface, the
//   bore that its inner volume gives (none when that volume is not positive: its shortfall is
//   taken from the shoulder).
// - The capacity and the fill level count the product from the base line H0 up, less the dome:
//   the cavity's floor is the base line and its push-up the dome of chord D1 − 6t and height hb.
//   The glass the bottom surface counts lies under the base line, in a layer of uniform
//   thickness that follows the floor; the bottle stands that much lower than the base line.
#include <QString>
#include <array>
#include <vector>

#include "bottle/BottleGeometry.h"
#include "platform/Errors.h"

namespace rz {

// The measures give no solid (a station below the one before it, a cavity that would close
// inside the bottle). Its text is the source-language message.
class ENoBottleSolid : public AppError {
public:
    ENoBottleSolid();
};

enum class RingForm { Ellipse, Rectangle };

// One horizontal cross-section: half its width (the direction of the diameters) and half its
// length (k times longer for most shapes), centred on the axis.
struct Ring {
    double z = 0;
    double halfWidth = 0;
    double halfLength = 0;
    RingForm form = RingForm::Ellipse;

    bool operator==(const Ring&) const = default;
    bool IsPoint() const { return halfWidth <= 0 && halfLength <= 0; }
};

// A piece of the meridian from one cross-section to the next. Straight: both half sizes change
// linearly with the height (equal heights make a horizontal ledge). Arc: the half width follows
// the circle of `radius` about (centreR, centreZ) in the width section, from angleFrom to angleTo
// (radians, counter-clockwise from the horizontal), the half length is `stretch` times it.
struct SolidPiece {
    enum class Kind { Straight, Arc };
    Kind kind = Kind::Straight;
    Ring from, to;
    double centreR = 0, centreZ = 0, radius = 0, angleFrom = 0, angleTo = 0, stretch = 1;

    // The cross-section at the arc's angle a (Arc pieces).
    Ring AtAngle(double a) const;
};

// A closed surface: the pieces follow each other from a point on the axis at the bottom to a
// point on the axis at the top, each starting where the one before ended.
struct SolidSurface {
    std::vector<SolidPiece> pieces;
    // The half width of the surface at height z in the width (false) or length (true) section,
    // the outermost where several pieces cross it; 0 outside.
    double HalfSizeAt(double z, bool length) const;
};

struct BottleSolid {
    BottleProfile profile;
    BottleGeometry geometry;  // ComputeGeometry(profile)
    SolidSurface outer, cavity;
    double bottomThickness = 0;         // glass under the base line, mm
    std::array<double, 4> bodyWalls{};  // the wall of each body section, mm
    double shoulderWall = 0;            // mm
    double neckBore = 0;                // bore diameter of the neck, mm; 0: the cavity ends at h2
    double shoulderEndHalfWidth = 0;    // half width of the shoulder arc at h2 (outer), mm

    double Capacity() const { return geometry.Volume * 1e6; }              // mm³
    double GlassVolume() const { return geometry.AreaTotal * profile.t; }  // mm³
};

// Raises ENoBottleSolid, and the floating-point errors of the geometry.
BottleSolid BuildBottleSolid(const BottleProfile& profile);

}  // namespace rz
