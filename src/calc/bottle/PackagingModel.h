#pragma once
// The packaging model: the box size from the lattice cells, the blank and lattice areas, the
// stack on the pallet, the boxes per pallet and the cost criterion per litre of product.
#include <array>
#include <cstdint>
#include <optional>

namespace rz {

// Blank of a box type as a rectangle: Length = T0 L + T1 W + T2 H + T3 b + T4,
// Width = T5 L + T6 W + T7 H + T8 b + T9.
struct BoxBlankCoefficients {
    std::array<double, 10> T{2, 2, 0, 4, 45, 0, 1, 1, 2, 0};
};

// Box types: 0 "0201" (also any other index), 1 wrap-around with 4 panels, 2 with 8 panels.
BoxBlankCoefficients SetBoxBlankCoefficients(int boxType);

// Orientation of the bottles' length in the box.
enum BoxOrientation { AlongLength = 0, AlongWidth = 1, BestOrthogonal = 2, Turned = 3 };

constexpr double PalletOwnHeight = 150;    // mm
constexpr double EmptyPalletMass = 20000;  // g

struct PackagingState {
    std::uint16_t nL = 0, nW = 0;  // lattice cells along the box length and width
    double PartitionL = 0;         // longitudinal partition (between cells across the width)
    double PartitionT = 0;         // transverse partition (between cells along the length)
    double GapL = 0, GapW = 0;
    double LatticeHeight = 0;
    double Board = 0;  // corrugated board thickness b
    double BoardPrice = 0, LatticePrice = 0, GlassPrice = 0, PalletCost = 0;
    double PalletL = 0, PalletW = 0;
    double StackHeight = 0;
    double NominalVolume = 0;
    bool UseGlass = true, UseBox = true, UseLattice = true, UsePallet = true;
    bool Interlock = false;
    BoxBlankCoefficients Blank;
    bool DensestLayer = false;  // boxes per layer from the densest layer instead of the three-block count

    double BoxL = 0, BoxW = 0, BoxH = 0;
    double BlankArea = 0, LatticeArea = 0;
    double GlassCost = 0, BoxCost = 0, LatticeCost = 0;
    std::uint16_t BoxesPerPallet = 0;
    double TargetVolume = 0;
    double TurnAngle = 0;  // radians
    bool SearchActive = false;
    // The transport cost per litre of a vehicle's load, where the user asks for it in place of the
    // pallet term PalletCost / (N nL nW Vn); unset, the pallet term stands.
    std::optional<double> VehiclePerLitre;
};

double BlankArea(const PackagingState& s, double L, double W, double H, double b);
double LatticeAreaOf(const PackagingState& s, double L, double W);

// The boxes of an inner box size on the pallet: a layer, the layers of the stack and their product.
struct PalletLoad {
    std::int64_t perLayer = 0;
    std::int64_t layers = 0;
    std::int64_t total = 0;
};
// The three-block count, the better of the two pallet orientations (the swapped one on a tie), or
// with DensestLayer the densest layer's boxes times the layers.
PalletLoad PalletLoadOf(const PackagingState& s, double L, double W, double H);
// Boxes on the pallet for an inner box size as the cost keeps them; a count that does not fit
// (more than 65535, or below zero) raises EBoxCountOutOfRange.
std::uint16_t PalletCount(const PackagingState& s, double L, double W, double H);

// Orientation 3 only makes sense for elliptic and flat bottles; for round and rectangular
// ones (shape index 0 or 1) the window switches it to 2.
bool OrientationFallsBackToOrthogonal(int orientation, int shapeIndex);

struct BoxInnerSize {
    double L = 0, W = 0;
};
// The inner length and width of a box whose cells hold the largest cross-section
// (Dmax wide, k Dmax long), turned by g radians for orientation 3.
BoxInnerSize CalcBoxInnerSize(const PackagingState& s, int orientation, double k, double Dmax, double H, double g);

// The height available for box layers. Mode 1 ("stack height") takes it from the stack height
// with the pallet and derives the layer count; mode 0 ("layers") derives it from the layer count.
struct StackResult {
    double StackHeight = 0;
    bool layersDerived = false;
    std::int64_t layers = 0;
};
StackResult StackRule(int mode, double stackHeightWithPallet, int layerCount, double bottleHeight, double board);
// The same for a layer of boxes of the given inner height (its outer height adds the board twice): the
// stack of a box whose size is typed, not derived from the bottle.
StackResult StackRuleForBox(int mode, double stackHeightWithPallet, int layerCount, double boxInnerHeight,
                            double board);

// The transport term per litre: the vehicle's where it is set, else PalletCost / (N nL nW Vn).
double TransportPerLitre(const PackagingState& s);
// Cost per litre of product with the four "include" switches.
double Criterion(const PackagingState& s);

}  // namespace rz
